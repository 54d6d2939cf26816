// tavlo-login's configuration file: the shell-syntax reader (checked against
// a real shell reading the same text), the settings it accepts, and the
// first-match choice of a user's menu folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "login/rules.h"
#include "login/tavlo_conf.h"
#include "tests/support/tmux_pane.h"

namespace {

using login::parse;
using login::MenuRule;

// What /bin/sh makes of the text as a file read with ".": the value of A.
std::string shell_value(const std::string& text) {
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("tavlo-conf-" + std::to_string(getpid()) + ".conf");
  std::ofstream(file, std::ios::binary) << text;
  e2e::Shell shell = e2e::run("env -i /bin/sh -c '. \"$0\" && printf %s \"$A\"' " + file.string());
  std::filesystem::remove(file);
  return shell.output;
}

TEST(TavloConf, AcceptedTextsMeanWhatTheShellMakesOfThem) {
  struct Case {
    std::string text;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"A=word\n", "word"},
      {"A=/srv/tavlo/menus\n", "/srv/tavlo/menus"},
      {"A=D=/srv/apps,x:y+z-_@%.\n", "D=/srv/apps,x:y+z-_@%."},
      {"A='D:\\MENUS with blanks'\n", "D:\\MENUS with blanks"},
      {"A=\"D:\\MENUS\"\n", "D:\\MENUS"},                  // a backslash before M stays
      {"A=\"q\\\"b\\\\s\\$d\\`t\"\n", "q\"b\\s$d`t"},       // the four escapes of double quotes
      {"A=\"one\\\ntwo\"\n", "onetwo"},                     // a backslash-newline joins
      {"A='a'\"b\"c\n", "abc"},
      {"A=\n", ""},
      {"  A=x   # comment\n", "x"},
      {"# comment\n\nA=x", "x"},                            // no line end at the end
      {"A=first\nA=second\n", "second"},
      {"A='\n  user:x /a\n  * /b\n'\n", "\n  user:x /a\n  * /b\n"},
      {"A=x\t\n", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    login::Parsed p = parse(c.text);
    ASSERT_EQ(p.error, "");
    ASSERT_FALSE(p.settings.empty());
    EXPECT_EQ(p.settings.back().name, "A");
    EXPECT_EQ(p.settings.back().value, c.value);
    EXPECT_EQ(shell_value(c.text), c.value);
  }
}

TEST(TavloConf, SettingsKeepTheLineTheyStartOn) {
  login::Parsed p = parse("# head\nA='x\ny\nz'\n\nB=1\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.settings.size(), 2u);
  EXPECT_EQ(p.settings[0].line, 2);
  EXPECT_EQ(p.settings[1].name, "B");
  EXPECT_EQ(p.settings[1].line, 6);
}

TEST(TavloConf, WhatAShellWouldActOnIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"A=x y\n", 1, "one value per line"},
      {"A=$HOME\n", 1, "\"$\" outside quotes"},
      {"A=`id`\n", 1, "\"`\" outside quotes"},
      {"A=\"$HOME\"\n", 1, "\"$\" inside double quotes"},
      {"A=\"`id`\"\n", 1, "\"`\" inside double quotes"},
      {"A=D:\\X\n", 1, "\"\\\" outside quotes"},
      {"A=~/x\n", 1, "\"~\" outside quotes"},
      {"A=x;id\n", 1, "\";\" outside quotes"},
      {"A=*\n", 1, "\"*\" outside quotes"},
      {"A=x\r\n", 1, "outside quotes"},
      {std::string("A='ab\0cd'\n", 10), 1, "code 0 inside quotes"},
      {std::string("B=1\nA=\"ab\0cd\"\n", 14), 2, "code 0 inside quotes"},
      {"B=1\nA='open\nstill\n", 2, "never closed"},
      {"A=\"open\n", 1, "never closed"},
      {"A = x\n", 1, "no blanks around"},
      {"export A=x\n", 1, "not an assignment"},
      {"1A=x\n", 1, "not an assignment"},
      {"B=1\n\nrm -rf /\n", 3, "not an assignment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    login::Parsed p = parse(c.text);
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    EXPECT_EQ(p.error_line, c.line);
  }
}

login::Loaded load(const std::string& text) {
  login::Parsed p = parse(text);
  EXPECT_EQ(p.error, "");
  return login::load(p.settings);
}

constexpr char kWhole[] = "LAUNCHER=/srv/tavlo/TAVLOOP.COM\nMENUS='* /srv/tavlo/menus'\n";

TEST(TavloLoginConfig, AWholeFile) {
  login::Loaded l = load(std::string(kWhole) +
                               "ADMIN_GROUP=tavloadm\nHOME_DRIVE=h\nTAVDRIVES='D=/srv/apps'\nTAVSCRN=MONO\n"
                               "LANG=C.UTF-8\nTAVSCRN=\n");
  ASSERT_EQ(l.error, "");
  EXPECT_EQ(l.config.launcher, "/srv/tavlo/TAVLOOP.COM");
  ASSERT_EQ(l.config.menus.size(), 1u);
  EXPECT_EQ(l.config.menus[0].who, MenuRule::Who::Everyone);
  EXPECT_EQ(l.config.menus[0].folder, "/srv/tavlo/menus");
  EXPECT_EQ(l.config.admin_group, "tavloadm");
  EXPECT_EQ(l.config.home_drive, 'H');
  using Passed = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(l.config.passed, (Passed{{"TAVDRIVES", "D=/srv/apps"}, {"LANG", "C.UTF-8"}, {"TAVSCRN", ""}}));
}

TEST(TavloLoginConfig, TheMenusTable) {
  login::Loaded l = load(
      "LAUNCHER=/x\n"
      "MENUS='\n"
      "  # per user first\n"
      "  user:alice   /srv/menus/alice\n"
      "\n"
      "  group:sales\t/srv/menus/sales\tLOCKED=no  \n"
      "  *            D:\\MENUS LOCKED=Yes\n"
      "'\n");
  ASSERT_EQ(l.error, "");
  ASSERT_EQ(l.config.menus.size(), 3u);
  EXPECT_EQ(l.config.menus[0].who, MenuRule::Who::User);
  EXPECT_EQ(l.config.menus[0].name, "alice");
  EXPECT_EQ(l.config.menus[0].folder, "/srv/menus/alice");
  EXPECT_EQ(l.config.menus[0].line, 4);
  EXPECT_EQ(l.config.menus[1].who, MenuRule::Who::Group);
  EXPECT_EQ(l.config.menus[1].name, "sales");
  EXPECT_EQ(l.config.menus[1].folder, "/srv/menus/sales");
  EXPECT_EQ(l.config.menus[2].folder, "D:\\MENUS");
  EXPECT_EQ(l.config.menus[2].line, 7);
  EXPECT_TRUE(l.config.menus[0].locked) << "a session is locked unless its rule says LOCKED=no";
  EXPECT_FALSE(l.config.menus[1].locked);
  EXPECT_TRUE(l.config.menus[2].locked);
}

TEST(TavloLoginConfig, RefusedSettingsSayWhatAndWhere) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"MENUS='* /m'\n", 0, "LAUNCHER is not set"},
      {"LAUNCHER=/x\n", 0, "MENUS is not set"},
      {"LAUNCHER=/x\nMENUS='\n# nobody\n'\n", 0, "MENUS is not set"},
      {std::string(kWhole) + "MENUTEMP=/tmp\n", 3, "unknown setting MENUTEMP"},
      {std::string(kWhole) + "COMSPEC=/bin/sh\n", 3, "unknown setting COMSPEC"},
      {std::string(kWhole) + "MENUFILE=/m\n", 3, "unknown setting MENUFILE"},
      {"LAUNCHER=/x\nMENUS='\n* /a\nalice /b\n'\n", 4, "a MENUS line is"},
      {"LAUNCHER=/x\nMENUS='user: /b'\n", 2, "names no user or group"},
      {"LAUNCHER=/x\nMENUS='group:staff'\n", 2, "names no menu folder"},
      {"LAUNCHER=/x\nMENUS='\n* /a LOCKED=maybe\n'\n", 3, "\"LOCKED=maybe\" after the menu folder"},
      {"LAUNCHER=/x\nMENUS='* /a locked=no'\n", 2, "\"locked=no\" after the menu folder"},
      {"LAUNCHER=/x\nMENUS='* /menus/sales and more'\n", 2, "\"and\" after the menu folder: a MENUS line ends"},
      {"LAUNCHER=/x\nMENUS='* /a LOCKED=no extra'\n", 2, "\"extra\" after the menu folder"},
      {"LAUNCHER=/x\nMENUS='* LOCKED=no'\n", 2, "names no menu folder"},
      {std::string(kWhole) + "HOME_DRIVE=HH\n", 3, "one drive letter"},
      {std::string(kWhole) + "HOME_DRIVE=1\n", 3, "one drive letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    login::Loaded l = load(c.text);
    EXPECT_NE(l.error.find(c.says), std::string::npos) << l.error;
    EXPECT_EQ(l.error_line, c.line);
  }
}

TEST(TavloLoginMenus, TheFirstRuleThatFitsWins) {
  const std::vector<MenuRule> rules = {
      {MenuRule::Who::User, "alice", "/alice", 1},
      {MenuRule::Who::Group, "sales", "/sales", 2},
      {MenuRule::Who::User, "bob", "/bob", 3},
      {MenuRule::Who::Everyone, "", "/all", 4},
      {MenuRule::Who::User, "carol", "/carol", 5},
  };
  struct Case {
    std::string user;
    std::vector<std::string> groups;
    std::string folder;
  };
  const std::vector<Case> cases = {
      {"alice", {"sales"}, "/alice"},  // the user's own line comes first
      {"bob", {"staff", "sales"}, "/sales"},  // the group line stands before bob's
      {"bob", {"staff"}, "/bob"},
      {"carol", {}, "/all"},  // everyone's line stands before carol's
      {"Alice", {"Sales"}, "/all"},  // names are exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    const MenuRule* rule = login::menu_for(rules, c.user, c.groups);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->folder, c.folder);
  }
  EXPECT_EQ(login::menu_for({rules[0], rules[1]}, "dave", {"staff"}), nullptr);
}

}  // namespace

// The rules of a valid menu: each field's values, each entry, the links
// between menus.
#include <gtest/gtest.h>

#include <string>

#include "menu/menurules.h"

namespace {

using shell::FieldIndex;
using shell::Rule;

struct ValueCase {
  const char* name;
  FieldIndex field;
  std::string value;
  Rule rule;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class MenuRulesValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(MenuRulesValue, JudgesTheValue) {
  EXPECT_EQ(shell::CheckValue(GetParam().field, GetParam().value), GetParam().rule);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRulesValue,
    ::testing::Values(
        ValueCase{"PlainText", shell::kText, "Word Processing", Rule::kKept},
        ValueCase{"TextAtItsWidth", shell::kText, std::string(30, 'x'), Rule::kKept},
        ValueCase{"TextLongerThanItsField", shell::kText, std::string(31, 'x'), Rule::kTooLong},
        ValueCase{"TextWithACharacterAbove126", shell::kText, "Men\x81", Rule::kCharacters},
        ValueCase{"TextWithCode127", shell::kDescription, "A\x7F", Rule::kCharacters},
        ValueCase{"TextWithATab", shell::kCommand, "a\tb", Rule::kCharacters},
        ValueCase{"PasswordInCapitals", shell::kPassword, "SECRET", Rule::kKept},
        ValueCase{"PasswordWithCode127", shell::kPassword, "AB\x7F", Rule::kKept},
        ValueCase{"PasswordAbove127", shell::kPassword, "AB\x80", Rule::kPasswordCharacters},
        ValueCase{"PasswordWithSmallLetters", shell::kPassword, "Secret", Rule::kPasswordSmallLetters},
        ValueCase{"PasswordWithALeadingBlank", shell::kPassword, " AB", Rule::kPasswordBlankAtEdge},
        ValueCase{"PasswordWithATrailingBlank", shell::kPassword, "AB ", Rule::kPasswordBlankAtEdge},
        ValueCase{"NoPassword", shell::kPassword, "", Rule::kKept},
        ValueCase{"FlagYes", shell::kPause, "Y", Rule::kKept},
        ValueCase{"FlagBlank", shell::kPrompt, " ", Rule::kKept},
        ValueCase{"FlagEmpty", shell::kPause, "", Rule::kKept},
        ValueCase{"FlagSmallY", shell::kPause, "y", Rule::kFlagValue},
        ValueCase{"FlagN", shell::kPrompt, "N", Rule::kFlagValue}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

struct EntryCase {
  const char* name;
  std::string text, location, command, password;
  Rule rule;
  FieldIndex field;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class MenuRulesEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MenuRulesEntry, JudgesTheEntryAndNamesTheField) {
  const EntryCase& c = GetParam();
  shell::MenuItem item;
  item.clear();
  item.set_field(shell::kText, c.text);
  item.set_field(shell::kLocation, c.location);
  item.set_field(shell::kCommand, c.command);
  item.set_field(shell::kPassword, c.password);
  FieldIndex field = shell::kDescription;
  EXPECT_EQ(shell::CheckEntry(item, field), c.rule);
  if (c.rule != Rule::kKept) {
    EXPECT_EQ(field, c.field);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRulesEntry,
    ::testing::Values(
        EntryCase{"EmptySlot", "", "", "", "", Rule::kKept, shell::kText},
        EntryCase{"Program", "Editor", "C:\\APPS", "edit", "", Rule::kKept, shell::kText},
        EntryCase{"ProgramWithoutLocation", "Date", "", "date", "", Rule::kKept, shell::kText},
        EntryCase{"LocationWithoutDrive", "Editor", "\\APPS", "edit", "", Rule::kLocationDrive, shell::kLocation},
        EntryCase{"SubMenu", "Tools", "[menu]", "TOOLS.MNU", "", Rule::kKept, shell::kText},
        EntryCase{"SubMenuInSmallLetters", "Tools", "[menu]", "tools.mnu", "", Rule::kKept, shell::kText},
        EntryCase{"SubMenuWithoutExtension", "Tools", "[menu]", "TOOLS", "", Rule::kMenuFileName, shell::kCommand},
        EntryCase{"SubMenuNameTooLong", "Tools", "[menu]", "TOOLBOXES.MNU", "", Rule::kMenuFileName, shell::kCommand},
        EntryCase{"SubMenuNameWithABlank", "Tools", "[menu]", "MY MENU.MNU", "", Rule::kMenuFileName, shell::kCommand},
        EntryCase{"SubMenuOpensTheTopMenu", "Home", "[menu]", "main.mnu", "", Rule::kOpensTopMenu, shell::kCommand},
        EntryCase{"TextWithARedirection", "Mail > HACKED.TXT x", "C:\\MAIL", "mail", "", Rule::kBatchCharacters,
                  shell::kText},
        EntryCase{"TextWithAVariable", "Sales %MENUFILE%", "C:\\MAIL", "mail", "", Rule::kBatchCharacters, shell::kText},
        EntryCase{"TextWithAPipeOrAnInput", "a | b < c", "C:\\MAIL", "mail", "", Rule::kBatchCharacters, shell::kText},
        EntryCase{"CommandWithARedirectionIsTheEntrysOwn", "List", "C:\\", "dir > LIST.TXT", "", Rule::kKept,
                  shell::kText},
        EntryCase{"SubMenuIsTheConsole", "Keys", "[menu]", "CON.MNU", "", Rule::kDeviceName, shell::kCommand},
        EntryCase{"SubMenuIsASerialPortInSmallLetters", "Port", "[menu]", "aux.mnu", "", Rule::kDeviceName,
                  shell::kCommand},
        EntryCase{"SubMenuIsTheClockWithoutExtension", "Time", "[menu]", "Clock$", "", Rule::kDeviceName,
                  shell::kCommand},
        EntryCase{"TextWithoutCommand", "Heading", "", "", "", Rule::kCommandEmpty, shell::kCommand},
        EntryCase{"PasswordWithSmallLetters", "Editor", "C:\\", "edit", "open", Rule::kPasswordSmallLetters,
                  shell::kPassword}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(MenuRules, OnlyTheTopMenuWithParentNoneLeavesTheShell) {
  shell::MenuTable top;
  top.clear();
  top.parent_name.assign("None");
  EXPECT_EQ(shell::CheckTopMenu(top), Rule::kKept);
  top.parent_name.assign("TOOLS.MNU");
  EXPECT_EQ(shell::CheckTopMenu(top), Rule::kTopMenuParent);
  top.parent_name.clear();
  EXPECT_EQ(shell::CheckTopMenu(top), Rule::kTopMenuParent);
}

// Every device name, with or without an extension and in any letter case,
// is no file name; names that only start like one are.
TEST(MenuRules, DeviceNamesAreNoFileNames) {
  for (std::string_view device : {"CON", "NUL", "AUX", "PRN", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3",
                                  "CLOCK$", "con", "Lpt1"}) {
    const std::string name(device);
    EXPECT_FALSE(shell::IsPlainFileName(name)) << name;
    EXPECT_FALSE(shell::IsPlainFileName(name + ".MNU")) << name;
    EXPECT_FALSE(shell::IsPlainFileName(name + ".txt")) << name;
    EXPECT_FALSE(shell::IsMenuFileName(name + ".mnu")) << name;
    EXPECT_EQ(shell::CheckSubMenuName(name + ".MNU"), Rule::kDeviceName) << name;
  }
  for (std::string_view file : {"CONS.MNU", "COM5.MNU", "LPT.MNU", "NULL.MNU", "ACON.MNU", "CLOCK.MNU"})
    EXPECT_TRUE(shell::IsMenuFileName(file)) << file;
}

TEST(MenuRules, ASubMenuLinksBackToTheMenuThatOpensItUnderItsTitle) {
  shell::MenuTable sub;
  sub.clear();
  sub.parent_name.assign("main.mnu ");
  sub.parent_title.assign("Main Menu");
  EXPECT_EQ(shell::CheckParentLink(sub, "MAIN.MNU", " Main Menu "), Rule::kKept);
  EXPECT_EQ(shell::CheckParentLink(sub, "MAIN.MNU", "Start"), Rule::kParentTitle);
  EXPECT_EQ(shell::CheckParentLink(sub, "TOOLS.MNU", "Main Menu"), Rule::kParentName);
  EXPECT_TRUE(shell::IsError(Rule::kParentName));
  EXPECT_FALSE(shell::IsError(Rule::kParentTitle));
  EXPECT_FALSE(shell::IsError(Rule::kCommandEmpty));
}

}  // namespace

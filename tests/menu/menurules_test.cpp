// The rules of a valid menu: each field's values, each entry, the links
// between menus.
#include <gtest/gtest.h>

#include <string>

#include "menu/menurules.h"

namespace {

using menu::FieldIndex;
using menu::Rule;

// One row of the value table. The name becomes the end of the test's name, so GoogleTest needs it
// to be unique and made of letters and digits only. The value is a std::string so that a row can
// build one of an exact length, such as 30 times 'x'.
struct ValueCase {
  const char* name;
  FieldIndex field;
  std::string value;
  Rule rule;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class MenuRulesValue : public ::testing::TestWithParam<ValueCase> {};

// CheckValue gets one field and its value with no entry around them, so these rows cover only what
// can be judged without the other fields. An accepted value gives kKept, not a separate success
// flag.
TEST_P(MenuRulesValue, JudgesTheValue) {
  EXPECT_EQ(menu::CheckValue(GetParam().field, GetParam().value), GetParam().rule);
}

// The rows sit on both sides of each limit: 30 characters of text are kept and 31 are too long;
// code 127 is refused in a description but kept in a password, where 0x80 is the first code
// refused. A flag may be "Y", a blank or empty, so both "y" and "N" fail. A \x escape takes in
// every hex digit that follows it, so keep such an escape at the end of its literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRulesValue,
    ::testing::Values(
        ValueCase{"PlainText", menu::kText, "Word Processing", Rule::kKept},
        ValueCase{"TextAtItsWidth", menu::kText, std::string(30, 'x'), Rule::kKept},
        ValueCase{"TextLongerThanItsField", menu::kText, std::string(31, 'x'), Rule::kTooLong},
        ValueCase{"TextWithACharacterAbove126", menu::kText, "Men\x81", Rule::kCharacters},
        ValueCase{"TextWithCode127", menu::kDescription, "A\x7F", Rule::kCharacters},
        ValueCase{"TextWithATab", menu::kCommand, "a\tb", Rule::kCharacters},
        ValueCase{"PasswordInCapitals", menu::kPassword, "SECRET", Rule::kKept},
        ValueCase{"PasswordWithCode127", menu::kPassword, "AB\x7F", Rule::kKept},
        ValueCase{"PasswordAbove127", menu::kPassword, "AB\x80", Rule::kPasswordCharacters},
        ValueCase{"PasswordWithSmallLetters", menu::kPassword, "Secret", Rule::kPasswordSmallLetters},
        ValueCase{"PasswordWithALeadingBlank", menu::kPassword, " AB", Rule::kPasswordBlankAtEdge},
        ValueCase{"PasswordWithATrailingBlank", menu::kPassword, "AB ", Rule::kPasswordBlankAtEdge},
        ValueCase{"NoPassword", menu::kPassword, "", Rule::kKept},
        ValueCase{"FlagYes", menu::kPause, "Y", Rule::kKept},
        ValueCase{"FlagBlank", menu::kPrompt, " ", Rule::kKept},
        ValueCase{"FlagEmpty", menu::kPause, "", Rule::kKept},
        ValueCase{"FlagSmallY", menu::kPause, "y", Rule::kFlagValue},
        ValueCase{"FlagN", menu::kPrompt, "N", Rule::kFlagValue}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// One row of the entry table: the four fields to fill in, the rule expected and the field to be
// blamed. The field counts only when the rule is not kKept; in the kept rows kText merely fills
// the place.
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
  menu::MenuItem item;
  // The case supplies four fields, so clear() has to come first to give the rest of the item a
  // defined content.
  item.clear();
  item.set_field(menu::kText, c.text);
  item.set_field(menu::kLocation, c.location);
  item.set_field(menu::kCommand, c.command);
  item.set_field(menu::kPassword, c.password);
  // No row expects kDescription. If CheckEntry refused an entry without setting the field, this
  // start value would remain and the comparison below would fail.
  FieldIndex field = menu::kDescription;
  EXPECT_EQ(menu::CheckEntry(item, field), c.rule);
  if (c.rule != Rule::kKept) {
    EXPECT_EQ(field, c.field);
  }
}

// The location "[menu]" turns the command into the name of a menu file, which must then have the
// .MNU extension and a DOS base name: TOOLBOXES has nine letters, one more than the eight allowed.
// A device name is reported ahead of a missing extension, so "Clock$" gives kDeviceName where
// "TOOLS" gives kMenuFileName. The characters >, <, | and % are refused in the text, while a
// command may hold a redirection.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRulesEntry,
    ::testing::Values(
        EntryCase{"EmptySlot", "", "", "", "", Rule::kKept, menu::kText},
        EntryCase{"Program", "Editor", "C:\\APPS", "edit", "", Rule::kKept, menu::kText},
        EntryCase{"ProgramWithoutLocation", "Date", "", "date", "", Rule::kKept, menu::kText},
        EntryCase{"LocationWithoutDrive", "Editor", "\\APPS", "edit", "", Rule::kLocationDrive, menu::kLocation},
        EntryCase{"SubMenu", "Tools", "[menu]", "TOOLS.MNU", "", Rule::kKept, menu::kText},
        EntryCase{"SubMenuInSmallLetters", "Tools", "[menu]", "tools.mnu", "", Rule::kKept, menu::kText},
        EntryCase{"SubMenuWithoutExtension", "Tools", "[menu]", "TOOLS", "", Rule::kMenuFileName, menu::kCommand},
        EntryCase{"SubMenuNameTooLong", "Tools", "[menu]", "TOOLBOXES.MNU", "", Rule::kMenuFileName, menu::kCommand},
        EntryCase{"SubMenuNameWithABlank", "Tools", "[menu]", "MY MENU.MNU", "", Rule::kMenuFileName, menu::kCommand},
        EntryCase{"SubMenuOpensTheTopMenu", "Home", "[menu]", "main.mnu", "", Rule::kOpensTopMenu, menu::kCommand},
        EntryCase{"TextWithARedirection", "Mail > HACKED.TXT x", "C:\\MAIL", "mail", "", Rule::kBatchCharacters,
                  menu::kText},
        EntryCase{"TextWithAVariable", "Sales %MENUFILE%", "C:\\MAIL", "mail", "", Rule::kBatchCharacters, menu::kText},
        EntryCase{"TextWithAPipeOrAnInput", "a | b < c", "C:\\MAIL", "mail", "", Rule::kBatchCharacters, menu::kText},
        EntryCase{"CommandWithARedirectionIsTheEntrysOwn", "List", "C:\\", "dir > LIST.TXT", "", Rule::kKept,
                  menu::kText},
        EntryCase{"SubMenuIsTheConsole", "Keys", "[menu]", "CON.MNU", "", Rule::kDeviceName, menu::kCommand},
        EntryCase{"SubMenuIsASerialPortInSmallLetters", "Port", "[menu]", "aux.mnu", "", Rule::kDeviceName,
                  menu::kCommand},
        EntryCase{"SubMenuIsTheClockWithoutExtension", "Time", "[menu]", "Clock$", "", Rule::kDeviceName,
                  menu::kCommand},
        EntryCase{"TextWithoutCommand", "Heading", "", "", "", Rule::kCommandEmpty, menu::kCommand},
        EntryCase{"PasswordWithSmallLetters", "Editor", "C:\\", "edit", "open", Rule::kPasswordSmallLetters,
                  menu::kPassword}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// One table is used for all three checks, each changing only the parent name. Another menu's name
// and an empty name are refused under the same rule, so an empty parent does not stand for "None".
TEST(MenuRules, OnlyTheTopMenuWithParentNoneLeavesTheShell) {
  menu::MenuTable top;
  top.clear();
  top.parent_name.assign("None");
  EXPECT_EQ(menu::CheckTopMenu(top), Rule::kKept);
  top.parent_name.assign("TOOLS.MNU");
  EXPECT_EQ(menu::CheckTopMenu(top), Rule::kTopMenuParent);
  top.parent_name.clear();
  EXPECT_EQ(menu::CheckTopMenu(top), Rule::kTopMenuParent);
}

// Every device name, with or without an extension and in any letter case,
// is no file name; names that only start like one are.
TEST(MenuRules, DeviceNamesAreNoFileNames) {
  for (std::string_view device : {"CON", "NUL", "AUX", "PRN", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3",
                                  "CLOCK$", "con", "Lpt1"}) {
    // A string_view cannot be joined to a literal with +, so the name is copied into a string
    // before the extensions are added.
    const std::string name(device);
    EXPECT_FALSE(menu::IsPlainFileName(name)) << name;
    EXPECT_FALSE(menu::IsPlainFileName(name + ".MNU")) << name;
    EXPECT_FALSE(menu::IsPlainFileName(name + ".txt")) << name;
    EXPECT_FALSE(menu::IsMenuFileName(name + ".mnu")) << name;
    // The predicates above only say no; CheckSubMenuName must also give the reason, and a device
    // name has its own rule apart from kMenuFileName.
    EXPECT_EQ(menu::CheckSubMenuName(name + ".MNU"), Rule::kDeviceName) << name;
  }
  // These near misses show that the whole base name is compared: CONS and ACON have a letter too
  // many, CLOCK lacks the $, LPT lacks its digit and COM5 is one past the last port in the list.
  for (std::string_view file : {"CONS.MNU", "COM5.MNU", "LPT.MNU", "NULL.MNU", "ACON.MNU", "CLOCK.MNU"})
    EXPECT_TRUE(menu::IsMenuFileName(file)) << file;
}

// The link is judged against the file name and the title of the menu that opens the sub-menu.
// Letter case and the trailing blank do not matter in the name, so "main.mnu " matches "MAIN.MNU",
// and blanks around the title are ignored too. Each failing call changes just one of the two
// arguments, so the rule returned shows which one was compared.
TEST(MenuRules, ASubMenuLinksBackToTheMenuThatOpensItUnderItsTitle) {
  menu::MenuTable sub;
  sub.clear();
  sub.parent_name.assign("main.mnu ");
  sub.parent_title.assign("Main Menu");
  EXPECT_EQ(menu::CheckParentLink(sub, "MAIN.MNU", " Main Menu "), Rule::kKept);
  EXPECT_EQ(menu::CheckParentLink(sub, "MAIN.MNU", "Start"), Rule::kParentTitle);
  EXPECT_EQ(menu::CheckParentLink(sub, "TOOLS.MNU", "Main Menu"), Rule::kParentName);
  // A wrong parent name counts as an error; a differing title or a missing command is reported by
  // its rule but is not one.
  EXPECT_TRUE(menu::IsError(Rule::kParentName));
  EXPECT_FALSE(menu::IsError(Rule::kParentTitle));
  EXPECT_FALSE(menu::IsError(Rule::kCommandEmpty));
}

}  // namespace

// The text form of a menu set: what it builds, and every refusal with the
// line and column it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavmenu/characters.h"
#include "tavmenu/model.h"
#include "tavmenu/source.h"

namespace {

using tavmenu::MenuSet;

// Takes the full width of the field, trailing blanks included, so comparisons also check the
// padding. That is why expected values go through Pad.
std::string Field(const menu::MenuItem& item, int f) { return std::string(item.field(f), menu::kFieldWidths[f]); }
// s must fit in width: the subtraction is unsigned and would wrap to a huge count for a longer
// string.
std::string Pad(const std::string& s, std::size_t width) { return s + std::string(width - s.size(), ' '); }

const tavmenu::Menu* Find(const MenuSet& set, const std::string& name) {
  for (const auto& m : set.menus)
    if (m.name == name) return &m;
  return nullptr;
}

// Compiles a source that is expected to be good. Each message becomes a test failure of its own,
// so a broken source shows its reasons in the output. The failures are not fatal and the set is
// returned regardless.
MenuSet Build(const std::string& source) {
  MenuSet set;
  std::vector<std::string> errors;
  EXPECT_TRUE(tavmenu::CompileSource(source, "menus.toml", set, errors));
  for (const auto& e : errors) ADD_FAILURE() << e;
  return set;
}

// The first entry says "tools" while the table is [menu.TOOLS], so this also shows that a sub-menu
// name matches whatever its case and is stored in capitals.
TEST(ToolsSource, SubMenuEntriesAndParentLinks) {
  MenuSet set = Build(R"(
[menu.MAIN]
[[menu.MAIN.entry]]
text = "  Tools  "
submenu = "tools"
password = "OPEN"
[menu.TOOLS]
[[menu.TOOLS.entry]]
text = "  Deeper Tools  "
submenu = "DEEP"
[menu.DEEP]
[[menu.DEEP.entry]]
text = "Editor"
command = "EDIT"
)");
  // Must be fatal, because the lines below index menus[0].
  ASSERT_EQ(set.menus.size(), 3u);
  EXPECT_EQ(set.menus[0].name, "MAIN");  // the top menu comes first
  const auto& main = set.menus[0].table;
  // The top menu has no parent, and its link holds the word "None" instead of a file name.
  EXPECT_EQ(main.parent_name.view(), "None");
  // An entry that opens a sub-menu uses the same fields as a program entry: the location holds the
  // marker "[menu]" and the command holds the file name of the menu.
  EXPECT_EQ(Field(main.items[0], tavmenu::kLocation), Pad("[menu]", 20));
  EXPECT_EQ(Field(main.items[0], tavmenu::kCommand), Pad("TOOLS.MNU", 30));
  EXPECT_EQ(Field(main.items[0], tavmenu::kPassword), Pad("OPEN", 10));
  const auto* tools = Find(set, "TOOLS");
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->table.parent_name.view(), "MAIN.MNU");
  // MAIN has no title in this source and no entry opens it, so its children get the fixed title
  // "Main Menu".
  EXPECT_EQ(tools->table.parent_title.view(), "Main Menu");  // what Alt-M and start-up show
  const auto* deep = Find(set, "DEEP");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->table.parent_name.view(), "TOOLS.MNU");
  EXPECT_EQ(deep->table.parent_title.view(), "Tools");  // TOOLS is shown under the text that opens it, trimmed
}

// The entry text "Tools" would be the title of TOOLS if the menu gave none; its own title key
// wins. MORE has no entries at all and still compiles.
TEST(ToolsSource, TitleGivenForAMenuIsItsChildrensParentTitle) {
  MenuSet set = Build(R"(
[menu.MAIN]
[[menu.MAIN.entry]]
text = "Tools"
submenu = "TOOLS"
[menu.TOOLS]
title = "Utilities"
[[menu.TOOLS.entry]]
text = "More"
submenu = "MORE"
[menu.MORE]
)");
  EXPECT_EQ(Find(set, "MORE")->table.parent_title.view(), "Utilities");
}

// The first entry sets its place through drive and dir, the second through location. The C++
// literal is raw, so the doubled backslashes are TOML escapes: "\\APPS\\WP" is read as \APPS\WP.
TEST(ToolsSource, ProgramEntryFields) {
  MenuSet set = Build(R"(
[menu.MAIN]
[[menu.MAIN.entry]]
text = "Word Processing"
description = "Letters and reports"
drive = "F:"
dir = "\\APPS\\WP"
command = "WP"
pause = true
prompt = "Document name"
password = "SECRET~"
[[menu.MAIN.entry]]
location = "C:\\"
command = "ls"
prompt = true
pause = false
)");
  const auto& a = set.menus[0].table.items[0];
  EXPECT_EQ(Field(a, tavmenu::kText), Pad("Word Processing", 30));
  EXPECT_EQ(Field(a, tavmenu::kDescription), Pad("Letters and reports", 50));
  // Drive and dir are joined as they stand, "F:" + "\APPS\WP", into the single location field.
  EXPECT_EQ(Field(a, tavmenu::kLocation), Pad("F:\\APPS\\WP", 20));
  EXPECT_EQ(Field(a, tavmenu::kCommand), Pad("WP", 30));
  EXPECT_EQ(Field(a, tavmenu::kPause), "Y");
  // A prompt given as text does two things: it sets the flag to "Y" and stores the text in the
  // parameter prompt field below.
  EXPECT_EQ(Field(a, tavmenu::kPrompt), "Y");
  EXPECT_EQ(Field(a, tavmenu::kParameterPrompt), Pad("Document name", 50));
  EXPECT_EQ(Field(a, tavmenu::kPassword), Pad("SECRET~", 10));
  const auto& b = set.menus[0].table.items[1];
  EXPECT_EQ(Field(b, tavmenu::kLocation), Pad("C:\\", 20));
  // False is stored as a blank, the same as a key that is not given, and not as "N".
  EXPECT_EQ(Field(b, tavmenu::kPause), " ");
  // With prompt = true only the flag is set; the parameter prompt text stays blank.
  EXPECT_EQ(Field(b, tavmenu::kPrompt), "Y");
  EXPECT_EQ(Field(b, tavmenu::kParameterPrompt), std::string(50, ' '));
  // Slots without an entry hold blanks across the full width of their fields, not zero bytes.
  for (int s = 2; s < menu::kSlots; ++s)
    for (int f = 0; f < menu::kItemFields; ++f)
      EXPECT_EQ(Field(set.menus[0].table.items[s], f), std::string(menu::kFieldWidths[f], ' '));
}

// An entry without a letter takes the one after the entry before it in the source, not the first
// free one. Here "first" gets A, "third" asks for C, "after c" gets D, "second" asks for B, the
// next holds E with no text, and "after the empty E" gets F. Small letters are accepted, as "c"
// shows.
TEST(ToolsSource, LettersFollowThePreviousEntryAndSkipTakenOnes) {
  MenuSet set = Build(R"(
[menu.MAIN]
[[menu.MAIN.entry]]
text = "first"
[[menu.MAIN.entry]]
letter = "c"
text = "third"
[[menu.MAIN.entry]]
text = "after c"
[[menu.MAIN.entry]]
letter = "B"
text = "second"
[[menu.MAIN.entry]]
letter = "E"
[[menu.MAIN.entry]]
text = "after the empty E"
[[menu.MAIN.entry]]
letter = "Z"
text = "last"
)");
  const auto& items = set.menus[0].table.items;
  // In slot order, which differs from source order. The empty string is slot 4: the entry with
  // only a letter keeps E, so the following text goes to slot 5.
  const char* expected[] = {"first", "second", "third", "after c", "", "after the empty E"};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(Field(items[s], tavmenu::kText), Pad(expected[s], 30)) << "slot " << s;
  EXPECT_EQ(Field(items[25], tavmenu::kText), Pad("last", 30));
  // Slot 6 (G) lies between the last entry placed by order and the one placed at Z, and stays
  // blank.
  EXPECT_EQ(Field(items[6], tavmenu::kText), std::string(30, ' '));
}

// A byte-order mark, and characters outside ASCII in comments and in
// strings the menu files do not store, are no obstacle.
TEST(ToolsSource, Utf8InCommentsAndABomAreAccepted) {
  // The source starts with the three bytes of the mark. In the text value the escaped quote does
  // not end the string and the # after it starts no comment; the real comment begins only after
  // the closing quote. The stored text is therefore the nine characters Word " # with a blank at
  // the end.
  MenuSet set = Build("\xEF\xBB\xBF# Men\xC3\xBC f\xC3\xBCr das B\xC3\xBCro\n[menu.MAIN] # \xE2\x9C\x93\n"
                      "[[menu.MAIN.entry]]\ntext = \"Word \\\" # \"  # \xC3\xA9\ncommand = 'WP'\n");
  ASSERT_EQ(set.menus.size(), 1u);
  EXPECT_EQ(Field(set.menus[0].table.items[0], tavmenu::kText), Pad("Word \" # ", 30));
}

// Characters outside ASCII inside strings wherever TOML lets a string
// stand (keys, arrays, inline tables, after a joined line) pass the check,
// and the TOML library reads the source (whatever the menu rules then say).
TEST(ToolsSource, Utf8InStringsWhereverTheyStandPassesTheCharacterCheck) {
  // Forms that are easy to misjudge when looking for the ends of strings: a key that starts with a
  // digit, a multi-line string closed by five quotes of which the first two belong to the value,
  // and a date whose blank does not end it. In the joined-line case a plain "b" comes before the
  // other character; directly after the join it would be refused, as the cases further down show.
  const char* const sources[] = {
      "a.\"\xC3\x89\".b = 1\n",
      "1.'\xC3\x89' = 3\n",
      "\"\xC3\x89\" = 'x'\n",
      "[menu.'\xC3\x89']\n[[menu.'\xC3\x89'.entry]]\n",
      "x = [1, '\xC3\x89', [2, \"\xC3\x89\"]]\n",
      "x = [\n  1, # \xC3\x89\n  '\xC3\x89',\n]\n",
      "x = {a = '\xC3\x89', b = [\"\xC3\x89\"], c = 1}\n",
      "x = \"\"\"a\\\n  b \xC3\x89\"\"\"\n",
      "x = \"\"\"\\u00C9 \xC3\x89\"\"\"\n",
      "x = '''\xC3\x89'''''\n",
      "x = 1979-05-27 07:32:00 # \xC3\x89\n",
  };
  for (const char* source : sources) {
    // Names the source in the output of a failure; it lasts for one turn of the loop.
    SCOPED_TRACE(source);
    tavmenu::CharacterProblem problem;
    // False means that no problem was found. The problem is printed only when the check fails.
    EXPECT_FALSE(tavmenu::FindCharacterProblem(source, problem))
        << problem.line << ":" << problem.column << ": " << problem.message;
    MenuSet set;
    std::vector<std::string> errors;
    // The result is ignored on purpose: sources such as "x = 1..." have no [menu.MAIN] and cannot
    // be good menu sets. What counts is that the call returns normally.
    tavmenu::CompileSource(source, "menus.toml", set, errors);
  }
}

TEST(ToolsSource, FullWidthTextsAndThePasswordCodesFit) {
  MenuSet set = Build("[menu.MAIN]\n[[menu.MAIN.entry]]\ntext = '" + std::string(30, 'T') + "'\ndescription = '" +
                      std::string(50, 'D') + "'\npassword = \"ABC\\u007F\"\n");
  EXPECT_EQ(Field(set.menus[0].table.items[0], tavmenu::kText), std::string(30, 'T'));
  // The escape is stored as one byte, so four characters and six blanks fill the field.
  EXPECT_EQ(Field(set.menus[0].table.items[0], tavmenu::kPassword), Pad("ABC\x7F", 10));
}

// One refused source and the message it must give. The name becomes part of the GoogleTest test
// name, so it must be unique and made of letters, digits and underscores.
struct BadSource {
  const char* name;
  std::string source;
  const char* where;      // "LINE:COLUMN"
  // An empty string is found in whatever message there is, so a case such as SyntaxError checks
  // only the position.
  const char* message;    // a part of the message
};

std::string Entries(int count) {
  std::string s = "[menu.MAIN]\n";
  for (int i = 0; i < count; ++i) s += "[[menu.MAIN.entry]]\ntext = \"E\"\n";
  return s;
}

const char* const kEntry = "[menu.MAIN]\n[[menu.MAIN.entry]]\n";

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of BadSource.
// Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

class ToolsSourceRefused : public ::testing::TestWithParam<BadSource> {};

// A case passes when one of the messages has both the expected position and the expected words;
// further messages are allowed.
TEST_P(ToolsSourceRefused, NamesTheLineAndColumn) {
  const BadSource& c = GetParam();
  MenuSet set;
  std::vector<std::string> errors;
  EXPECT_FALSE(tavmenu::CompileSource(c.source, "menus.toml", set, errors));
  // Fatal, since errors[0] is used in the failure text below.
  ASSERT_FALSE(errors.empty());
  bool found = false;
  // rfind with position 0 tests only the start of the message. The ": " after the position closes
  // the number, so an expected 3:1 does not match a message at 3:12.
  for (const auto& e : errors)
    if (e.rfind(std::string("menus.toml:") + c.where + ": ", 0) == 0 && e.find(c.message) != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << "expected menus.toml:" << c.where << ": ..." << c.message << "...\n got: " << errors[0];
  // A refused source leaves no menus behind, not even those that were fine by themselves.
  EXPECT_TRUE(set.menus.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsSourceRefused,
    ::testing::Values(
        BadSource{"TextLongerThanItsField", std::string(kEntry) + "text = '" + std::string(31, 'x') + "'\n", "3:8",
                  "31 characters long; the item text field holds 30"},
        BadSource{"DescriptionTooLong", std::string(kEntry) + "description = '" + std::string(51, 'x') + "'\n",
                  "3:15", "the description field holds 50"},
        BadSource{"LocationTooLong", std::string(kEntry) + "location = 'C:" + std::string(19, 'x') + "'\n", "3:12",
                  "the location field holds 20"},
        BadSource{"DirectoryTooLong", std::string(kEntry) + "drive = 'C:'\ndir = '" + std::string(19, 'x') + "'\n",
                  "4:7", "holds 18"},
        BadSource{"CommandTooLong", std::string(kEntry) + "command = '" + std::string(31, 'x') + "'\n", "3:11",
                  "the command field holds 30"},
        BadSource{"ParameterPromptTooLong", std::string(kEntry) + "prompt = '" + std::string(51, 'x') + "'\n",
                  "3:10", "the parameter prompt field holds 50"},
        BadSource{"PasswordTooLong", std::string(kEntry) + "password = 'ABCDEFGHIJK'\n", "3:12",
                  "the password field holds 10"},
        BadSource{"UnknownEntryKey", std::string(kEntry) + "text = 'A'\ncolour = 'red'\n", "4:1",
                  "unknown key \"colour\""},
        BadSource{"UnknownEntryKeyListsTheKnownOnes", std::string(kEntry) + "colour = 'red'\n", "3:1",
                  "(known: letter, text, description, location, drive, dir, command, pause, prompt, password, "
                  "submenu)"},
        BadSource{"UnknownMenuKey", "[menu.MAIN]\nheader = 'x'\n", "2:1", "unknown key \"header\""},
        BadSource{"UnknownTopKey", "version = 2\n[menu.MAIN]\n", "1:1", "unknown key \"version\""},
        BadSource{"TwentySeventhEntry", Entries(27), "54:1", "27th entry"},
        BadSource{"PasswordOutsideCodes32To127", std::string(kEntry) + "password = \"AB\\u00E9\"\n", "3:12",
                  "outside codes 32 to 127"},
        BadSource{"PasswordWithTab", std::string(kEntry) + "password = \"AB\\tC\"\n", "3:12",
                  "outside codes 32 to 127"},
        BadSource{"PasswordInLowerCase", std::string(kEntry) + "password = 'Secret'\n", "3:12",
                  "write it as \"SECRET\""},
        BadSource{"TextOutsidePlainAscii", std::string(kEntry) + "text = \"Men\\u00FC\"\n", "3:8",
                  "outside codes 32 to 126"},
        BadSource{"DuplicateLetter",
                  std::string(kEntry) + "letter = 'B'\n[[menu.MAIN.entry]]\nletter = 'b'\n", "5:10",
                  "letter B is used twice in menu MAIN (first by the entry at line 2)"},
        BadSource{"LetterNotALetter", std::string(kEntry) + "letter = '1'\n", "3:10", "one letter from A to Z"},
        BadSource{"LoopOfSubMenus",
                  "[menu.MAIN]\n[menu.C]\n[[menu.C.entry]]\nsubmenu = 'D'\n[menu.D]\n[[menu.D.entry]]\nsubmenu = 'C'\n",
                  "2:7", "a loop of sub-menus: C -> D -> C"},
        BadSource{"EntryOpensTheTopMenu",
                  std::string(kEntry) + "submenu = 'T'\n[menu.T]\n[[menu.T.entry]]\nsubmenu = 'MAIN'\n", "6:11",
                  "loop of sub-menus"},
        BadSource{"MenuReachedFromTwoParents",
                  std::string(kEntry) +
                      "submenu = 'A'\n[[menu.MAIN.entry]]\nsubmenu = 'B'\n[menu.A]\n[[menu.A.entry]]\nsubmenu = "
                      "'B'\n[menu.B]\n",
                  "8:11", "parent link would be ambiguous"},
        BadSource{"SubMenuNameTooLong", std::string(kEntry) + "submenu = 'TOOLONGNAME'\n", "3:11",
                  "not a DOS file name"},
        BadSource{"SubMenuNameWithDot", std::string(kEntry) + "submenu = 'A.B'\n", "3:11", "not a DOS file name"},
        BadSource{"SubMenuNameWithExtension", std::string(kEntry) + "submenu = 'TOOLS.MNU'\n", "3:11",
                  "without \".MNU\""},
        BadSource{"MenuNameNotDos", "[menu.MAIN]\n[menu.'my menu']\n", "2:7", "not a DOS file name"},
        BadSource{"TextWithARedirection", "[menu.MAIN]\n[[menu.MAIN.entry]]\ntext = 'Mail > X'\n", "3:8",
                  "holds < > | or %"},
        BadSource{"SubMenuNamesTheConsole", std::string(kEntry) + "submenu = 'con'\n", "3:11", "names a device"},
        BadSource{"MenuNamedLikeAPrinterPort", "[menu.MAIN]\n[menu.LPT1]\n", "2:7", "names a device"},
        BadSource{"SubMenuNotDescribed", std::string(kEntry) + "submenu = 'TOOLS'\n", "3:11",
                  "no [menu.TOOLS]"},
        BadSource{"MenuThatNoEntryOpens", "[menu.MAIN]\n[menu.LOST]\n", "2:7", "no entry opens menu LOST"},
        BadSource{"NoTopMenu", "[menu.TOOLS]\n", "1:1", "no [menu.MAIN]"},
        BadSource{"SyntaxError", "[menu.MAIN]\ntext = \n", "2:8", ""},
        BadSource{"PauseNotABoolean", std::string(kEntry) + "pause = 'Y'\n", "3:9", "true or false"},
        BadSource{"LocationWithoutDrive", std::string(kEntry) + "location = '\\APPS'\n", "3:12",
                  "start with a drive"},
        BadSource{"ProgramKeyOnSubMenuEntry", std::string(kEntry) + "submenu = 'T'\ncommand = 'X'\n[menu.T]\n", "4:1",
                  "command has no meaning on a sub-menu entry"},
        BadSource{"LocationAndDriveTogether", std::string(kEntry) + "location = 'C:\\'\ndrive = 'D:'\n", "4:9",
                  "either location or drive and dir"},
        BadSource{"EntryNotAnArrayOfTables", "[menu.MAIN]\nentry = 3\n", "2:9", "[[menu.MAIN.entry]]"},
        // Characters the TOML library must not see: where they are, before it reads anything.
        BadSource{"NonAsciiInABareKey", "[menu.M\xC7\xB6N]\n", "1:8", "the character U+01F6 outside a string"},
        BadSource{"NonAsciiInADottedKey", "[[menu.MAIN\xD2\x91ntry]]\ntext = \"x\"\n", "1:12", "U+0491"},
        BadSource{"NonAsciiAtTheStartOfALine", "[menu.MAIN]\n\xE3\x81\x82\n", "2:1", "U+3042"},
        BadSource{"NonAsciiFirstInTheFile", "\xEF\xBA\xBF" "enu T.h", "1:1", "U+FEBF"},
        BadSource{"NonAsciiAfterAStringOnItsLine", "[menu.MAIN] # \xC3\xA9\ntitle = 'x' \xC3\xA9\n", "2:13",
                  "U+00E9"},
        BadSource{"NonAsciiAfterAMultiLineString",
                  "[menu.MAIN]\ntitle = '''a\n\xC3\xA9'''''\xC3\xA9\n", "3:7", "U+00E9"},
        // A quote inside a bare value starts no string: the library reads on to the value's end.
        BadSource{"QuoteInsideANumber", "[menu.MAIN]\ntitle = 6'\xC3\x89'\n", "2:11", "U+00C9 outside a string"},
        BadSource{"QuoteInsideANumberInAnArray", "[menu.MAIN]\ntitle = [1, 2.'\xC3\x89']\n", "2:16",
                  "U+00C9 outside a string"},
        BadSource{"QuoteInsideASignedValueOfAnInlineTable", "x = {a = -\"\xC3\x89\"}\n", "1:12",
                  "U+00C9 outside a string"},
        BadSource{"QuoteAfterAnEqualsSignInsideANumber", "x = 1='\xC3\x89'\n", "1:8", "U+00C9 outside a string"},
        // What the library tests as a blank in a multi-line string.
        BadSource{"NonAsciiAfterABackslash", "[menu.MAIN]\ntitle = \"\"\"\\\xC3\x89\"\"\"\n", "2:13",
                  "the character U+00C9 after a backslash"},
        BadSource{"NonAsciiAfterABackslashInAOneLineString", "[menu.MAIN]\ntitle = \"\\\xC3\x89\"\n", "2:11",
                  "after a backslash"},
        BadSource{"NonAsciiFirstAfterALineEndingBackslash",
                  "[menu.MAIN]\ntitle = \"\"\"a\\\n\n   \xC3\x89\"\"\"\n", "4:4",
                  "the character U+00C9 first after a line-ending backslash: write it as \\u00C9"},
        BadSource{"NonAsciiFirstAfterABackslashAndBlanks", "x = \"\"\"\\  \t\xF0\x9F\x98\x80\"\"\"\n", "1:12",
                  "U+1F600 first after a line-ending backslash: write it as \\U0001F600"},
        BadSource{"NonAsciiAfterABackslashFirstAfterAJoinedLine",
                  "[menu.MAIN]\ntitle = \"\"\"x\\\n  \\\xC3\x89\"\"\"\n", "3:4",
                  "the character U+00C9 after a backslash"},
        BadSource{"NotUtf8", "[menu.MAIN]\n# fine \xC3\xA9\n# \xC3\n", "3:3", "not UTF-8"},
        BadSource{"OverlongForm", "# \xC0\xAF\n", "1:3", "not UTF-8"},
        BadSource{"Surrogate", "x = '\xED\xA0\x80'\n", "1:6", "not UTF-8"},
        BadSource{"NonAsciiInAStringIsRefusedByItsField", std::string(kEntry) + "text = \"Men\xC3\xBC\"\n", "3:8",
                  "outside codes 32 to 126"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

}  // namespace

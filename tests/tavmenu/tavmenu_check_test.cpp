// Each finding of `check` on a small folder that has exactly that fault.
#include <functional>

#include "tavmenu/check.h"
#include "tavmenu_fixture.h"

namespace {

using tavmenu_test::MenuFolder;

// Compiles a small clean menu folder, puts one fault into it and expects the folder check to give
// exactly one finding with the right file, slot, field and severity. The fixture compiles this
// source before each test. A CheckCase then carries its fault as a function that edits a loaded
// table, rewrites stored lines, or removes or copies a file, after which Check runs over the whole
// folder. This source must itself give no finding, or every case would count one too many.
const char* const kClean = R"(
[menu.MAIN]
[[menu.MAIN.entry]]
text = "Tools"
submenu = "TOOLS"
[[menu.MAIN.entry]]
text = "Date"
location = "C:\\"
command = "date"
[menu.TOOLS]
[[menu.TOOLS.entry]]
text = "List"
location = "C:\\"
command = "ls"
)";

class ToolsCheckFixture : public MenuFolder {
 protected:
  void SetUp() override {
    MenuFolder::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no fault is applied to
    // menus that did not compile.
    ASSERT_TRUE(Compile(kClean).empty());
  }
  std::vector<tavmenu::Finding> Check() {
    // EXPECT is used because ASSERT macros return without a value and do not compile in a function
    // that returns one.
    std::vector<tavmenu::Finding> findings;
    std::string failure;
    EXPECT_TRUE(tavmenu::CheckFolder(dir_.string(), dos_dir_, key_.view(), findings, &failure)) << failure;
    return findings;
  }
  // Changes one menu file through the module.
  void Change(const std::string& file, const std::function<void(menu::MenuTable&)>& change) {
    // The change works on field values and the module writes the lines again, so the layout stays
    // right and only the value is wrong.
    menu::MenuTable table = Load(file);
    change(table);
    Store(file, table);
  }
  // Changes the stored lines of one menu file.
  void ChangeLines(const std::string& file, const std::function<void(std::vector<std::string>&)>& change) {
    // The callback gets the lines as stored, still scrambled, so it can spoil their number, length
    // or bytes.
    auto lines = tavmenu_test::CrLfLines(tavmenu_test::ReadHost(Host(file)));
    change(lines);
    tavmenu_test::WriteHost(Host(file), tavmenu_test::JoinCrLf(lines));
  }
};

TEST_F(ToolsCheckFixture, CleanFolderHasNoFinding) {
  for (const auto& f : Check()) ADD_FAILURE() << tavmenu::FormatFinding(f);
}

// CheckCase needs this name for its function's parameter, while ToolsCheck in turn inherits from
// an interface built on CheckCase.
class ToolsCheck;

struct CheckCase {
  const char* name;
  std::function<void(ToolsCheck&)> fault;
  tavmenu::Finding expected;   // message not compared
};

// GoogleTest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the object's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The fault lambdas are not members, so the protected Change and ChangeLines are made public here
// for them.
class ToolsCheck : public ToolsCheckFixture, public ::testing::WithParamInterface<CheckCase> {
 public:
  using ToolsCheckFixture::Change;
  using ToolsCheckFixture::ChangeLines;
  void Remove(const std::string& file) { std::filesystem::remove(Host(file)); }
  // The copy has the same content under a second name, so the only thing wrong with it is that no
  // entry opens it.
  void Copy(const std::string& from, const std::string& to) { Store(to, Load(from)); }
};

TEST_P(ToolsCheck, ReportsTheFileSlotAndField) {
  GetParam().fault(*this);
  const auto findings = Check();
  const tavmenu::Finding& want = GetParam().expected;
  // The count must be one before findings[0] is read; the lambda that lists the findings runs only
  // on failure.
  ASSERT_EQ(findings.size(), 1u) << [&] {
    std::string all;
    for (const auto& f : findings) all += tavmenu::FormatFinding(f) + "\n";
    return all;
  }();
  const tavmenu::Finding& got = findings[0];
  EXPECT_EQ(got.file, want.file);
  EXPECT_EQ(got.slot, want.slot);
  EXPECT_EQ(got.field, want.field);
  EXPECT_EQ(got.error, want.error) << tavmenu::FormatFinding(got);
  // rfind with position 0 can match only at the start, so a result of 0 means the line begins
  // with, say, "MAIN.MNU: A: command: error: ".
  EXPECT_EQ(tavmenu::FormatFinding(got).rfind(want.file + ": " + std::string(1, want.slot) + ": " + want.field +
                                                  (want.error ? ": error: " : ": warning: "),
                                              0),
            0u);
}

using F = ToolsCheck;

// Slot letters follow the item index, so items[1] is B, and '-' stands for a finding about the
// file as a whole.
INSTANTIATE_TEST_SUITE_P(
    Findings, ToolsCheck,
    ::testing::Values(
        CheckCase{"SubMenuFileMissing", [](F& t) { t.Remove("TOOLS.MNU"); },
                  {"MAIN.MNU", 'A', "command", true, ""}},
        CheckCase{"MenuThatNoEntryReaches", [](F& t) { t.Copy("TOOLS.MNU", "EXTRA.MNU"); },
                  {"EXTRA.MNU", '-', "file", false, ""}},
        CheckCase{"SubMenuEntryNamingTheTopMenu",
                  [](F& t) {
                    // Slot B is empty in the compiled menu. Text and command are both set, as text
                    // alone would add the empty-command warning.
                    t.Change("TOOLS.MNU", [](menu::MenuTable& m) {
                      m.items[1].text.set("Home");
                      m.items[1].location.set("[menu]");
                      m.items[1].command.set("MAIN.MNU");
                    });
                  },
                  {"TOOLS.MNU", 'B', "command", true, ""}},
        CheckCase{"ParentNameNotTheOpeningMenu",
                  [](F& t) { t.Change("TOOLS.MNU", [](menu::MenuTable& m) { m.parent_name.assign("OTHER.MNU"); }); },
                  {"TOOLS.MNU", '-', "parent name", true, ""}},
        CheckCase{"ParentTitleNotTheOpeningMenusTitle",
                  [](F& t) { t.Change("TOOLS.MNU", [](menu::MenuTable& m) { m.parent_title.assign("Tools"); }); },
                  {"TOOLS.MNU", '-', "parent title", false, ""}},
        CheckCase{"TopMenuWithAParent",
                  [](F& t) { t.Change("MAIN.MNU", [](menu::MenuTable& m) { m.parent_name.assign("TOOLS.MNU"); }); },
                  {"MAIN.MNU", '-', "parent name", true, ""}},
        CheckCase{"LowerCaseLetterInPassword",
                  [](F& t) { t.Change("MAIN.MNU", [](menu::MenuTable& m) { m.items[1].password.set("OPEn"); }); },
                  {"MAIN.MNU", 'B', "password", true, ""}},
        CheckCase{"PauseFlagLowerCaseY",
                  [](F& t) { t.Change("MAIN.MNU", [](menu::MenuTable& m) { m.items[1].pause.set("y"); }); },
                  {"MAIN.MNU", 'B', "pause flag", true, ""}},
        CheckCase{"PromptFlagN",
                  [](F& t) { t.Change("TOOLS.MNU", [](menu::MenuTable& m) { m.items[0].prompt.set("N"); }); },
                  {"TOOLS.MNU", 'A', "prompt flag", true, ""}},
        CheckCase{"CommandEmptyWhileTextIsNot",
                  [](F& t) { t.Change("MAIN.MNU", [](menu::MenuTable& m) { m.items[2].text.set("Heading"); }); },
                  {"MAIN.MNU", 'C', "command", false, ""}},
        CheckCase{"NotTwoHundredTenLines",
                  [](F& t) { t.ChangeLines("TOOLS.MNU", [](std::vector<std::string>& l) { l.push_back("\xC1"); }); },
                  {"TOOLS.MNU", '-', "file", true, ""}},
        CheckCase{"ShortField",
                  [](F& t) { t.ChangeLines("MAIN.MNU", [](std::vector<std::string>& l) { l[9].resize(10); }); },
                  {"MAIN.MNU", 'B', "description", true, ""}},
        CheckCase{"LineNotScrambled",
                  [](F& t) {
                    // Each entry takes eight lines, so index 8 is the first line of slot B. The
                    // width of 30 is kept, but 'x' is below 128, which no compiled byte is.
                    t.ChangeLines("TOOLS.MNU", [](std::vector<std::string>& l) { l[8] = std::string(30, 'x'); });
                  },
                  {"TOOLS.MNU", 'B', "item text", true, ""}},
        CheckCase{"TopMenuMissing",
                  [](F& t) {
                    // TOOLS.MNU goes too, since left alone it would be a menu that no entry
                    // reaches.
                    t.Remove("MAIN.MNU");
                    t.Remove("TOOLS.MNU");
                  },
                  {"MAIN.MNU", '-', "file", true, ""}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace

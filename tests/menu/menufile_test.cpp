// The menu file module: scrambler, system key and its override, file format.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menufile.h"
#include "platform/headless/headless.h"

namespace {

std::string Scrambled(std::string s, std::string_view key) {
  menu::Scramble(s.data(), s.size(), key);
  return s;
}

std::string SystemKey() {
  core::Text key, error;
  EXPECT_TRUE(menu::ScrambleKey(key, error));
  return std::string(key.view());
}

std::string ReadHost(const std::string& dos_name) {
  std::ifstream in(headless::host_path(dos_name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteHost(const std::string& dos_name, const std::string& bytes) {
  std::ofstream out(headless::host_path(dos_name), std::ios::binary);
  out << bytes;
}

// The lines of a file that ends every line in CR LF; fails on anything else.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t cr = bytes.find("\r\n", start);
    EXPECT_NE(cr, std::string::npos) << "bytes after the last CR LF";
    if (cr == std::string::npos) break;
    lines.push_back(bytes.substr(start, cr - start));
    start = cr + 2;
  }
  return lines;
}

class ShellMenuFile : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    key_ = SystemKey();
  }
  // A table with every field of every slot filled with its own text.
  static void Fill(menu::MenuTable& t) {
    t.clear();
    for (int s = 0; s < menu::kSlots; ++s) {
      menu::MenuItem& item = t.items[s];
      std::string letter(1, static_cast<char>('A' + s));
      item.text.set("Entry " + letter);
      item.description.set("Description of " + letter);
      item.location.set("C:\\APPS\\" + letter);
      item.command.set("RUN" + letter);
      item.pause.set(s % 2 ? "Y" : "N");
      item.prompt.set(s % 3 ? "N" : "Y");
      item.parameter_prompt.set("Parameters for " + letter);
      item.password.set(s % 5 ? "" : "SECRET");
    }
    t.parent_name.assign("None");
    t.parent_title.assign("Main Menu");
  }
  // A file of the given raw (already scrambled or not) lines, CR LF each.
  void WriteLines(const std::string& dos_name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    WriteHost(dos_name, bytes);
  }
  // The 208 field lines of an all-blank table, scrambled at full width.
  std::vector<std::string> BlankFieldLines() {
    std::vector<std::string> lines;
    for (int s = 0; s < menu::kSlots; ++s)
      for (int f = 0; f < menu::kItemFields; ++f)
        lines.push_back(Scrambled(std::string(menu::kFieldWidths[f], ' '), key_));
    return lines;
  }
  // Every field of every slot of read as it is in written.
  static void ExpectSameFields(const menu::MenuTable& read, const menu::MenuTable& written) {
    for (int s = 0; s < menu::kSlots; ++s)
      for (int f = 0; f < menu::kItemFields; ++f)
        EXPECT_EQ(std::string(read.items[s].field(f), menu::kFieldWidths[f]),
                  std::string(written.items[s].field(f), menu::kFieldWidths[f]))
            << "slot " << s + 1 << " field " << f + 1;
  }
  std::string key_;
};

TEST(ShellScramble, RoundTripAndTopBitOfSevenBitText) {
  const std::string key = SystemKey();
  std::string all7;
  for (int c = 0; c < 128; ++c) all7.push_back(static_cast<char>(c));
  const std::vector<std::string> texts = {"A", "Word Processing", "MAIN.MNU", "C:", "\\", std::string(30, ' '),
                                          all7, std::string(60, 'z')};
  for (const std::string& text : texts) {
    std::string s = Scrambled(text, key);
    for (unsigned char c : s) EXPECT_GE(c, 128) << "in the scrambled form of '" << text << "'";
    EXPECT_EQ(Scrambled(s, key), text);
  }
}

TEST(ShellScramble, KeyRestartsOnEveryCallAndEmptyChangesNothing) {
  // 'A' XOR 'A' XOR 0x80 is 0x80; 'A' XOR 'B' XOR 0x80 is 0x83.
  EXPECT_EQ(Scrambled("AAA", "AB"), "\x80\x83\x80");
  EXPECT_EQ(Scrambled("AAA", "AB"), Scrambled("AAA", "AB"));
  EXPECT_EQ(Scrambled("text", ""), "text");
  core::Text empty;
  menu::Scramble(empty, "AB");
  EXPECT_TRUE(empty.empty());
}

TEST(ShellScrambleKey, SystemKeyIs21DistinctPrintableCharacters) {
  headless::reset();
  std::string key = SystemKey();
  ASSERT_EQ(key.size(), 21u);
  for (std::size_t i = 0; i < key.size(); ++i) {
    EXPECT_GE(key[i], 33);
    EXPECT_LE(key[i], 126);
    EXPECT_EQ(key.find(key[i]), i) << "character repeated";
  }
}

TEST(ShellScrambleKey, TavkeyOverridesOrIsRefused) {
  const std::string good = "abcdefghijklmnopqrstu";
  struct Case {
    std::string value;
    bool accepted;
    std::string key;  // empty: the system key
  } cases[] = {
      {good, true, good},
      {"", true, ""},                                  // empty counts as unset
      {"abcdefghijklmnopqrst", false, ""},             // 20 characters
      {"abcdefghijklmnopqrstuv", false, ""},           // 22 characters
      {"abcdefghijklmnopqrsta", false, ""},            // a repeated character
      {"abcdefghij lmnopqrstu", false, ""},            // a blank
      {"abcdefghij\x7flmnopqrstu", false, ""},         // code 127
      {"abcdefghij\xc1lmnopqrstu", false, ""},         // a high character
  };
  headless::reset();
  const std::string system = SystemKey();
  for (const Case& c : cases) {
    headless::reset();
    headless::set_env("TAVKEY", c.value);
    core::Text key, error;
    bool ok = menu::ScrambleKey(key, error);
    EXPECT_EQ(ok, c.accepted) << "TAVKEY '" << c.value << "'";
    if (ok) {
      EXPECT_EQ(std::string(key.view()), c.key.empty() ? system : c.key);
      EXPECT_TRUE(error.empty());
    } else {
      EXPECT_NE(std::string(error.view()).find("TAVKEY"), std::string::npos) << "message names the variable";
    }
  }
}

TEST_F(ShellMenuFile, WrittenFileHasExactLinesWidthsAndLineEnds) {
  menu::MenuTable t;
  Fill(t);
  t.parent_name.assign("ACCOUNT.MNU");
  t.parent_title.assign("Accounting");
  ASSERT_EQ(menu::WriteMenuFile("C:\\TEST.MNU", t, key_), 0);
  std::string bytes = ReadHost("C:\\TEST.MNU");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "nothing after the last line";
  std::vector<std::string> lines = CrLfLines(bytes);
  ASSERT_EQ(lines.size(), 210u);
  const std::size_t widths[8] = {30, 50, 20, 30, 1, 1, 50, 10};
  std::size_t total = 0;
  for (int i = 0; i < 208; ++i) {
    EXPECT_EQ(lines[i].size(), widths[i % 8]) << "line " << i + 1;
    total += widths[i % 8] + 2;
  }
  EXPECT_EQ(Scrambled(lines[0], key_), "Entry A" + std::string(23, ' '));
  EXPECT_EQ(Scrambled(lines[8 * 25 + 3], key_), "RUNZ" + std::string(26, ' '));
  EXPECT_EQ(Scrambled(lines[208], key_), "ACCOUNT.MNU");
  EXPECT_EQ(Scrambled(lines[209], key_), "Accounting");
  EXPECT_EQ(bytes.size(), total + 11 + 2 + 10 + 2);
  for (const std::string& l : lines)
    for (unsigned char c : l) EXPECT_GE(c, 128);
}

TEST_F(ShellMenuFile, RoundTripKeepsEveryField) {
  menu::MenuTable written, read;
  Fill(written);
  ASSERT_EQ(menu::WriteMenuFile("C:\\ROUND.MNU", written, key_), 0);
  ASSERT_EQ(menu::ReadMenuFile("c:\\round.mnu", read, key_), 0);
  ExpectSameFields(read, written);
  EXPECT_EQ(read.parent_name, "None");
  EXPECT_EQ(read.parent_title, "Main Menu");
}

TEST_F(ShellMenuFile, HighCharactersThatScrambleToLineFeedsStayInTheirField) {
  // A character of code 128 or more can scramble to an LF (10); only the CR
  // ends a line, so such a text keeps its field and the fields after it stay
  // in place.
  const std::string lf_at_0(1, static_cast<char>(0x8A ^ static_cast<unsigned char>(key_[0])));
  const std::string lf_at_3(1, static_cast<char>(0x8A ^ static_cast<unsigned char>(key_[3])));
  ASSERT_EQ(Scrambled(lf_at_0, key_), "\n");
  menu::MenuTable written, read;
  Fill(written);
  written.items[0].text.set(lf_at_0 + "Tools");
  written.items[1].description.set("Bar" + lf_at_3 + "Graphs");
  written.parent_title.assign(lf_at_0 + "Main");
  ASSERT_EQ(menu::WriteMenuFile("C:\\HIGH.MNU", written, key_), 0);
  ASSERT_EQ(menu::ReadMenuFile("C:\\HIGH.MNU", read, key_), 0);
  ExpectSameFields(read, written);
  EXPECT_EQ(read.parent_name, "None");
  EXPECT_EQ(read.parent_title, lf_at_0 + "Main");
}

TEST_F(ShellMenuFile, ShortAndLongFieldLines) {
  std::vector<std::string> lines = BlankFieldLines();
  lines[0] = "";                                                 // item text of slot 1: zero length
  lines[8] = Scrambled("Short", key_);                           // item text of slot 2: 5 of 30
  lines[16] = Scrambled(std::string(30, 'X') + "overflow", key_);  // item text of slot 3: 38 bytes
  lines[17] = Scrambled("Next field" + std::string(40, ' '), key_);  // its description follows unchanged
  lines.push_back(Scrambled("None", key_));
  lines.push_back(Scrambled("Main Menu", key_));
  WriteLines("C:\\SHORT.MNU", lines);
  menu::MenuTable t;
  ASSERT_EQ(menu::ReadMenuFile("C:\\SHORT.MNU", t, key_), 0);
  for (unsigned char c : t.items[0].text.view()) EXPECT_GE(c, 128) << "an unfilled position is not a blank";
  EXPECT_EQ(t.items[0].description.view(), std::string(50, ' ')) << "a scrambled blank reads back as blank";
  std::string second(t.items[1].text.view());
  EXPECT_EQ(second.substr(0, 5), "Short");
  for (unsigned char c : second.substr(5)) EXPECT_GE(c, 128);
  EXPECT_EQ(t.items[2].text.view(), std::string(30, 'X'));
  EXPECT_EQ(t.items[2].description.view(), "Next field" + std::string(40, ' '));
  EXPECT_EQ(t.items[25].password.view(), std::string(10, ' '));
  EXPECT_EQ(t.parent_name, "None");
}

TEST_F(ShellMenuFile, TruncatedFilesNeverFail) {
  struct Case {
    std::size_t lines;
    const char* parent_name;
    const char* parent_title;
  } cases[] = {
      {0, "", ""}, {1, "", ""}, {100, "", ""}, {208, "", ""}, {209, "None", ""}, {210, "None", "Main Menu"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> all = BlankFieldLines();
    all[0] = Scrambled("First entry" + std::string(19, ' '), key_);
    all.push_back(Scrambled("None", key_));
    all.push_back(Scrambled("Main Menu", key_));
    all.resize(c.lines);
    WriteLines("C:\\CUT.MNU", all);
    menu::MenuTable t;
    Fill(t);  // whatever the table held before is replaced
    ASSERT_EQ(menu::ReadMenuFile("C:\\CUT.MNU", t, key_), 0) << c.lines << " lines";
    EXPECT_EQ(t.items[0].text.view(), c.lines ? "First entry" + std::string(19, ' ') : std::string(30, ' '));
    EXPECT_TRUE(t.items[25].command.is_blank()) << "missing lines leave blank fields";
    EXPECT_TRUE(t.items[25].text.is_blank());
    EXPECT_EQ(t.parent_name, c.parent_name) << c.lines << " lines";
    EXPECT_EQ(t.parent_title, c.parent_title) << c.lines << " lines";
  }
}

// The largest menu file a writer makes is read; one byte more where the
// reader still wants its lines is no menu file. Trailing bytes after the
// 210th line are never read, so they count for nothing.
TEST_F(ShellMenuFile, AFileLargerThanAMenuFileCanBeIsRefused) {
  std::vector<std::string> lines = BlankFieldLines();
  lines.push_back(Scrambled(std::string(255, 'N'), key_));
  lines.push_back(Scrambled(std::string(255, 'T'), key_));
  WriteLines("C:\\FULL.MNU", lines);
  menu::MenuTable t;
  EXPECT_EQ(menu::ReadMenuFile("C:\\FULL.MNU", t, key_), 0);
  EXPECT_EQ(t.parent_title, std::string(255, 'T'));
  WriteHost("C:\\TAIL.MNU", ReadHost("C:\\FULL.MNU") + std::string(100000, 'x'));
  EXPECT_EQ(menu::ReadMenuFile("C:\\TAIL.MNU", t, key_), 0);

  lines[0] += "x";
  WriteLines("C:\\OVER.MNU", lines);
  EXPECT_EQ(menu::ReadMenuFile("C:\\OVER.MNU", t, key_), pc::kInvalidFormat);
  WriteHost("C:\\ENDLESS.MNU", std::string(1000000, 'x'));
  EXPECT_EQ(menu::ReadMenuFile("C:\\ENDLESS.MNU", t, key_), pc::kInvalidFormat) << "one line of no end";
}

TEST_F(ShellMenuFile, MissingFileGivesStatusAndEmptyTable) {
  menu::MenuTable t;
  Fill(t);
  EXPECT_NE(menu::ReadMenuFile("C:\\NOWHERE.MNU", t, key_), 0);
  EXPECT_TRUE(t.items[0].text.is_blank());
  EXPECT_TRUE(t.parent_name.empty());
}

TEST_F(ShellMenuFile, WriteIntoMissingFolderReportsStatus) {
  menu::MenuTable t;
  Fill(t);
  EXPECT_NE(menu::WriteMenuFile("C:\\NO\\SUCH\\DIR\\X.MNU", t, key_), 0);
}

TEST(ShellMenuItem, SubmenuMarkAndFieldOrder) {
  menu::MenuItem item;
  std::memset(&item, ' ', sizeof item);
  item.location.set("[menu]");
  EXPECT_TRUE(item.is_submenu());
  item.location.set("[MENU]");
  EXPECT_FALSE(item.is_submenu()) << "the mark is lower case";
  item.location.set(" [menu]");
  EXPECT_FALSE(item.is_submenu());
  EXPECT_EQ(item.field(0), item.text.bytes);
  EXPECT_EQ(item.field(3), item.command.bytes);
  EXPECT_EQ(item.field(7), item.password.bytes);
}

}  // namespace

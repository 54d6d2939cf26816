// The menu files tavmenu writes: their bytes, dump back to the same source
// meaning, the raw view, and atomic replacement under a concurrent reader.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "platform/host/dos_names.h"
#include "tavmenu/dump.h"
#include "tavmenu/text.h"
#include "tavmenu_fixture.h"

namespace {

using tavmenu_test::MenuFolder;

// Compiles menu sources into .MNU files and checks them byte by byte, through dump and
// recompilation, and by what else appears in the folder. The last test forks a reader that watches
// one file while it is rewritten. LoadAll supplies the dump tests: it lists the menu files by host
// path, then reads each through the module by DOS path, so dir and dos_dir must name the same
// folder. The key must be the one the files were written with, or the fields come back as other
// text.
std::vector<tavmenu::LoadedMenu> LoadAll(const std::filesystem::path& dir, const std::string& dos_dir,
                                         const core::Text& key) {
  std::vector<tavmenu::LoadedMenu> menus;
  std::vector<std::string> files;
  EXPECT_TRUE(tavmenu::ListMenuFiles(dir.string(), files));
  for (const std::string& file : files) {
    tavmenu::LoadedMenu m;
    m.file = file;
    m.name = tavmenu::menu_name_of(file);
    m.table.clear();
    EXPECT_EQ(menu::ReadMenuFile(tavmenu::Join(dos_dir, file), m.table, key.view()), 0);
    menus.push_back(m);
  }
  return menus;
}

class ToolsFiles : public MenuFolder {};

TEST_F(ToolsFiles, CompiledFileLayoutByteForByte) {
  ASSERT_TRUE(Compile(tavmenu_test::ExamplesSource()).empty());
  std::vector<std::string> files;
  ASSERT_TRUE(tavmenu::ListMenuFiles(dir_.string(), files));
  EXPECT_EQ(files, (std::vector<std::string>{"ADMIN.MNU", "MAIN.MNU", "READING.MNU", "TOOLS.MNU"}));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string bytes = tavmenu_test::ReadHost(Host(file));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");  // the last line ends in CR LF, and nothing follows it
    // The split is sound because scrambled characters are 128 or higher, so no field can hold a CR
    // or LF of its own.
    const auto lines = tavmenu_test::CrLfLines(bytes);
    ASSERT_EQ(lines.size(), 210u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // 26 entries of 8 lines make the first 208 lines, and i % 8 picks the field: index 9 is the
      // second field of slot B. The parent name and parent title follow at 208 and 209 and have no
      // fixed width.
      if (i < 208) {
        EXPECT_EQ(lines[i].size(), menu::kFieldWidths[i % 8]) << "line " << i + 1;
      }
      for (char c : lines[i]) ASSERT_GE(static_cast<unsigned char>(c), 128) << "line " << i + 1;
    }
    std::string parent = lines[208];
    // Scramble works in place, and applied to a stored line it gives the plain text back.
    menu::Scramble(parent.data(), parent.size(), key_.view());
    // The top menu stores the word None as its parent and an empty title. Its sub-menus get "Main
    // Menu" although the top menu's own title is stored nowhere.
    EXPECT_EQ(parent, file == "MAIN.MNU" ? "None" : "MAIN.MNU");
    std::string title = lines[209];
    menu::Scramble(title.data(), title.size(), key_.view());
    EXPECT_EQ(title, file == "MAIN.MNU" ? "" : "Main Menu");
  }
}

TEST_F(ToolsFiles, DumpThenCompileGivesTheSameFiles) {
  ASSERT_TRUE(Compile(tavmenu_test::ExamplesSource()).empty());
  const std::string text = tavmenu::DumpText(LoadAll(dir_, dos_dir_, key_));
  // The second set goes into a folder of its own, so that the first files are still there to
  // compare with.
  const test_support::TempFolder again_folder("tavmenu-again");
  ASSERT_TRUE(again_folder.made());
  const std::filesystem::path again = again_folder.path();
  tavmenu::MenuSet set;
  std::vector<std::string> errors;
  ASSERT_TRUE(tavmenu::CompileSource(text, "dump", set, errors)) << (errors.empty() ? text : errors[0]);
  std::string error;
  // Both sets must be written with the same key, since the comparison is of scrambled bytes.
  ASSERT_TRUE(tavmenu::WriteMenuSet(set, tavmenu::DosName(again.string()), key_.view(), &error)) << error;
  for (const char* file : {"MAIN.MNU", "TOOLS.MNU", "READING.MNU", "ADMIN.MNU"})
    EXPECT_EQ(tavmenu_test::ReadHost(again / file), tavmenu_test::ReadHost(Host(file))) << file;
}

TEST_F(ToolsFiles, DumpShowsTheSourceMeaning) {
  ASSERT_TRUE(Compile(R"(
[menu.MAIN]
[[menu.MAIN.entry]]
letter = "C"
text = "Tools"
submenu = "TOOLS"
password = "ADMIN"
[menu.TOOLS]
title = "Utilities"
[[menu.TOOLS.entry]]
text = "List"
location = "C:\\TMP"
command = "ls -l"
prompt = "Folder"
pause = true
[[menu.TOOLS.entry]]
text = "Deeper"
submenu = "DEEP"
[menu.DEEP]
)").empty());
  // The dump has its own key order, so pause comes before prompt although the source gives them
  // the other way round. Its strings are in single quotes, where TOML takes a backslash as it is,
  // so C:\TMP needs no doubling.
  const std::string text = tavmenu::DumpText(LoadAll(dir_, dos_dir_, key_));
  for (const char* part : {"[menu.MAIN]\n", "letter = 'C'\ntext = 'Tools'\nsubmenu = 'TOOLS'\npassword = 'ADMIN'\n",
                           "[menu.TOOLS]\ntitle = 'Utilities'\n",
                           "text = 'List'\nlocation = 'C:\\TMP'\ncommand = 'ls -l'\npause = true\nprompt = 'Folder'\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\nin:\n" << text;
  EXPECT_EQ(text.find("title = 'Main Menu'"), std::string::npos);  // the shell's own title is not repeated
}

TEST_F(ToolsFiles, RawDumpShowsLineLengthsAndTheHighCharactersOfShortLines) {
  ASSERT_TRUE(Compile("[menu.MAIN]\n[[menu.MAIN.entry]]\ntext = 'Hello'\ncommand = 'X'\n").empty());
  auto lines = tavmenu_test::CrLfLines(tavmenu_test::ReadHost(Host("MAIN.MNU")));
  lines[0].resize(5);  // the item text of slot A stored short
  tavmenu_test::WriteHost(Host("MAIN.MNU"), tavmenu_test::JoinCrLf(lines));
  tavmenu::LoadedMenu m;
  m.file = "MAIN.MNU";
  m.name = "MAIN";
  ASSERT_EQ(menu::ReadMenuFile(Dos("MAIN.MNU"), m.table, key_.view()), 0);
  // DumpRaw gets the file's bytes besides the table, because the table alone does not tell how
  // long a stored line was.
  const std::string raw = tavmenu::DumpRaw(m, tavmenu_test::ReadHost(Host("MAIN.MNU")));
  // Takes the second line, the one after the heading: with line breaks at 10 and 50 it starts at
  // 11 and is 39 characters long.
  const std::string first = raw.substr(raw.find('\n') + 1, raw.find('\n', raw.find('\n') + 1) - raw.find('\n') - 1);
  EXPECT_NE(first.find("item text"), std::string::npos);
  EXPECT_NE(first.find("5/30"), std::string::npos) << first;
  EXPECT_NE(first.find("|Hello\\x"), std::string::npos) << first;
  std::size_t escapes = 0;
  for (std::size_t at = first.find("\\x"); at != std::string::npos; at = first.find("\\x", at + 1)) ++escapes;
  // The field is 30 wide and 5 characters are stored, so 25 places are shown as escapes.
  EXPECT_EQ(escapes, 25u) << first;
  EXPECT_NE(raw.find("command             30/30 |X" + std::string(29, ' ') + "|\n"), std::string::npos) << raw;
  EXPECT_NE(raw.find("parent name          4    |None|\n"), std::string::npos) << raw;
}

TEST_F(ToolsFiles, NoTemporaryFileStaysBehind) {
  // The first round creates the files and the next two replace them, so both ways of writing are
  // covered.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Compile(tavmenu_test::ExamplesSource()).empty());
  std::size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    EXPECT_TRUE(tavmenu::has_menu_extension(e.path().filename().string())) << e.path();
    ++entries;
  }
  EXPECT_EQ(entries, 4u);
}

// The counter stands outside the function so that the test can set it back to 0, which makes the
// first number 1 and the first temporary name 00000001.$$$.
uint32_t g_temp_number = 0;
uint32_t counted_temp_number() { return ++g_temp_number; }

// Links planted at the temporary names tavmenu tries first are never
// followed: the file they lead to stays as it was, and every menu file is a
// file of its own, not the planted link renamed.
TEST_F(ToolsFiles, LinksAtTheTemporaryNamesAreNeverFollowed) {
  const std::filesystem::path victim = dir_ / "victim";
  // With links at the first three names, the write has to go on to later numbers; writing through
  // a link would change this text.
  tavmenu_test::WriteHost(victim, "keep");
  for (const char* name : {"00000001.$$$", "00000002.$$$", "00000003.$$$"})
    std::filesystem::create_symlink(victim, Host(name));
  g_temp_number = 0;
  host::set_temp_numbers(counted_temp_number);
  std::vector<std::string> errors = Compile(tavmenu_test::ExamplesSource());
  // The hook is taken out before the assertion, which may leave the test, so that no later test in
  // this process gets counted numbers.
  host::set_temp_numbers(nullptr);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(tavmenu_test::ReadHost(victim), "keep");
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    if (!tavmenu::has_menu_extension(e.path().filename().string())) continue;
    // symlink_status looks at the entry itself, while status would follow a link and report the
    // file behind it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(e.path()))) << e.path();
  }
}

// The folder is listed once for a set; a menu file there in other letters
// is still the one replaced, and no second spelling appears.
TEST_F(ToolsFiles, AMenuFileInOtherLettersIsTheOneReplaced) {
  tavmenu_test::WriteHost(Host("main.mnu"), "old");
  tavmenu_test::WriteHost(Host("Tools.Mnu"), "old");
  ASSERT_TRUE(Compile(tavmenu_test::ExamplesSource()).empty());
  // The second compile finds files that the first has already replaced, and must still keep their
  // spelling.
  ASSERT_TRUE(Compile(tavmenu_test::ExamplesSource()).empty());
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  // Directory order is not fixed, so the names are sorted; capitals come before small letters,
  // which puts Tools.Mnu ahead of main.mnu.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ADMIN.MNU", "READING.MNU", "Tools.Mnu", "main.mnu"}));
  EXPECT_NE(tavmenu_test::ReadHost(Host("main.mnu")), "old");
}

TEST_F(ToolsFiles, ARecompiledMenuKeepsTheModeOfTheFileItReplaces) {
  ASSERT_TRUE(Compile(tavmenu_test::ExamplesSource()).empty());
  // The mode is changed between two compiles, so the second has a file to take it from.
  std::filesystem::permissions(Host("MAIN.MNU"), std::filesystem::perms(0640));
  ASSERT_TRUE(Compile(tavmenu_test::ExamplesSource()).empty());
  EXPECT_EQ(std::filesystem::status(Host("MAIN.MNU")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640));
}

// Every menu of a large set gets a temporary name of its own, so each file
// ends up holding its own menu.
TEST_F(ToolsFiles, EveryMenuOfALargeSetLandsInItsOwnFile) {
  tavmenu::MenuSet set;
  // The set is built by hand, with no entries linking the menus. Each menu's first text is its own
  // name, M0 to M299, so two menus sharing a temporary file would show up as a wrong text.
  for (int i = 0; i < 300; ++i) {
    tavmenu::Menu menu;
    menu.name = "M" + std::to_string(i);
    menu.table.clear();
    menu.table.items[0].text.set(menu.name);
    set.menus.push_back(std::move(menu));
  }
  std::string error;
  ASSERT_TRUE(tavmenu::WriteMenuSet(set, dos_dir_, key_.view(), &error)) << error;
  for (const tavmenu::Menu& menu : set.menus)
    EXPECT_EQ(tavmenu_test::Field(Load(menu.name + ".MNU").items[0], tavmenu::kText),
              tavmenu_test::Padded(menu.name, 30));
}

TEST_F(ToolsFiles, AWriteThatFailsReplacesNothing) {
  tavmenu::MenuSet set;
  std::vector<std::string> errors;
  ASSERT_TRUE(tavmenu::CompileSource(tavmenu_test::ExamplesSource(), "x", set, errors));
  std::string error;
  EXPECT_FALSE(tavmenu::WriteMenuSet(set, tavmenu::Join(dos_dir_, "MISSING"), key_.view(), &error));
  EXPECT_NE(error.find("nothing replaced"), std::string::npos) << error;
  // The test folder holds nothing before the write, so anything found here would have been left by
  // the failed attempt.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// A reader in another process reads the menu file over and over while it is
// rewritten; every read must be the whole old file or the whole new one.
TEST_F(ToolsFiles, AReaderNeverSeesHalfOfAMenu) {
  const std::string old_source = "[menu.MAIN]\n[[menu.MAIN.entry]]\ntext = 'Old entry'\ncommand = 'OLD'\n";
  const std::string new_source =
      "[menu.MAIN]\n[[menu.MAIN.entry]]\ntext = 'New entry'\ncommand = 'NEW'\ndescription = 'changed'\n";
  tavmenu::MenuSet old_set, new_set;
  std::vector<std::string> errors;
  ASSERT_TRUE(tavmenu::CompileSource(old_source, "old", old_set, errors));
  ASSERT_TRUE(tavmenu::CompileSource(new_source, "new", new_set, errors));
  std::string error;
  // Each version is written once to learn its exact bytes. The old one goes last, so the reader
  // finds a whole, known file from its first read.
  ASSERT_TRUE(tavmenu::WriteMenuSet(new_set, dos_dir_, key_.view(), &error));
  const std::string new_bytes = tavmenu_test::ReadHost(Host("MAIN.MNU"));
  ASSERT_TRUE(tavmenu::WriteMenuSet(old_set, dos_dir_, key_.view(), &error));
  const std::string old_bytes = tavmenu_test::ReadHost(Host("MAIN.MNU"));
  // With equal bytes the reader could not tell the two versions apart.
  ASSERT_NE(old_bytes, new_bytes);

  int results[2];
  // The child has its own copy of memory after fork, so its counts come back through this pipe.
  ASSERT_EQ(pipe(results), 0);
  const std::string file = Host("MAIN.MNU").string(), stop = Host("STOP").string();
  pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    long counts[4] = {0, 0, 0, 0};  // old, new, mixed or short, open failures
    // The time limit ends the child even if a failed assertion makes the parent leave before it
    // writes STOP.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (access(stop.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until) {
      int fd = open(file.c_str(), O_RDONLY);
      if (fd < 0) {
        // A replacement must never leave the name without a file, so a failed open is counted and
        // later fails the test.
        ++counts[3];
        continue;
      }
      std::string got;
      char buffer[1024];
      // The file is read in pieces of at most 1024 bytes, so a replacement may fall between two
      // reads. The descriptor must still deliver the file it was opened on.
      for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
      close(fd);
      ++counts[got == old_bytes ? 0 : got == new_bytes ? 1 : 2];
    }
    ssize_t ignored = write(results[1], counts, sizeof counts);
    (void)ignored;
    // _exit skips the destructors and GoogleTest's own ending, so the child does not clean up the
    // folder the parent is still using.
    _exit(0);
  }
  // With its own write end closed, the parent's read ends if the child dies without writing;
  // otherwise it would wait for ever.
  close(results[1]);
  // Even rounds write the new set and odd ones the old. The file starts out old, so each of the
  // 400 writes changes its content.
  for (int i = 0; i < 400; ++i)
    ASSERT_TRUE(tavmenu::WriteMenuSet(i % 2 ? old_set : new_set, dos_dir_, key_.view(), &error)) << error;
  // STOP has to exist before the read below, as the child sends its counts only after it leaves
  // its loop.
  tavmenu_test::WriteHost(Host("STOP"), "");
  long counts[4] = {-1, -1, -1, -1};
  ASSERT_EQ(read(results[0], counts, sizeof counts), static_cast<ssize_t>(sizeof counts));
  close(results[0]);
  int status = 0;
  waitpid(reader, &status, 0);
  EXPECT_EQ(counts[2], 0) << "reads that saw part of a menu";
  EXPECT_EQ(counts[3], 0) << "reads that found no menu file";
  // At least one whole read is required, since a reader that never got to read would also report
  // no faults.
  EXPECT_GT(counts[0] + counts[1], 0);
}

}  // namespace

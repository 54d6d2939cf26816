// tavmenu: writes menu files from their readable text form, shows them back,
// and checks a folder of them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menufile.h"
#include "platform/host/failure.h"
#include "platform/host/folder_settings.h"
#include "platform/host/program_about.h"
#include "tavlo_version.h"
#include "tavmenu/check.h"
#include "tavmenu/dump.h"
#include "tavmenu/files.h"
#include "tavmenu/source.h"
#include "tavmenu/text.h"


namespace {

constexpr int kOk = 0;        // done; check found no error
constexpr int kFailed = 1;    // bad source, check found errors, or a file could not be read or written
constexpr int kUsage = 2;     // the command line was not understood

const ProgramAbout kAbout = {
    "Usage: tavmenu compile SOURCE [DIR]\n"
    "       tavmenu dump [--raw] FILE.MNU...\n"
    "       tavmenu check DIR\n"
    "       tavmenu --help | --version\n"
    "\n"
    "Writes, shows and checks the menu files of the menu shell.\n"
    "\n"
    "  compile SOURCE [DIR]  read the menu set described in SOURCE (TOML; \"-\" reads\n"
    "                        standard input) and write one NAME.MNU per menu into\n"
    "                        DIR (default: the current folder). Any error in the\n"
    "                        source is reported with its line and column, and then\n"
    "                        nothing is written. Each file is written under a\n"
    "                        temporary name and renamed over the old one.\n"
    "  dump FILE.MNU...      print menu files back in the text form of SOURCE\n"
    "  dump --raw FILE.MNU.. print every field as stored: line length against the\n"
    "                        field width, bytes outside 32 to 126 as \\xNN\n"
    "  check DIR             report, one line per finding (FILE: SLOT: FIELD:\n"
    "                        error|warning: message), what would go wrong in the\n"
    "                        shell; fails when there is an error\n"
    "\n"
    "The scramble key is the system's own, or TAVKEY when it is set.\n"
    "Exit status: 0 done, 1 errors found or a file failed, 2 wrong usage.\n"
    "See tavmenu(1) for the source format.\n",
    "tavmenu " TAVLO_VERSION "\n"};

// Returns the exit status, so a command can report and leave in one return statement.
int usage(const std::string& message) {
  std::cerr << "tavmenu: " << message << "\nTry 'tavmenu --help'.\n";
  return kUsage;
}

// A failed command: the reason on standard error.
int failed(const std::string& reason) {
  std::cerr << "tavmenu: " << reason << "\n";
  return kFailed;
}

// Prints its own message on failure, which is why callers return kFailed without adding another.
bool scramble_key(core::Text& key) {
  core::Text error;
  if (menu::ScrambleKey(key, error)) return true;
  std::cerr << "tavmenu: " << error.view() << "\n";
  return false;
}

// Reads to the end of the input in one go. A file is opened in binary mode so that its line ends
// reach the compiler unchanged, and text is assigned only on success.
bool read_source(const std::string& path, std::string& text) {
  std::ostringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    buffer << in.rdbuf();
  }
  text = buffer.str();
  return true;
}

// The DOS name of an existing host folder in dos; false, with the reason in
// *error, when dir is none or has no DOS name. A folder that cannot be
// looked at (an I/O error of a share whose server is gone, a loop of links)
// says why, not that it is missing.
[[nodiscard]] bool folder(const std::string& dir, std::string& dos, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    // A false answer with no error code means that something other than a folder stands there.
    // That and the two listed codes read as a missing folder; any other code, such as permission
    // denied, is shown in its own words.
    const bool missing = !ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    return host::failed(error, dir + ": " + (missing ? std::string("no such folder") : ec.message()));
  }
  dos = tavmenu::DosName(dir);
  return !dos.empty() || host::failed(error, dir + ": cannot be reached through a DOS name");
}

// The rules' findings about a compiled set on standard error, as check
// would report them once it is written; false when one is an error.
bool judged_clean(const tavmenu::MenuSet& set) {
  // Works on the tables in memory, before any file exists. The flag vector holds one true value
  // per field of each slot. All findings are printed, but a warning leaves the result true, so it
  // does not stop the compile.
  std::vector<tavmenu::JudgedMenu> menus;
  for (const tavmenu::Menu& menu : set.menus)
    menus.push_back({tavmenu::menu_file(menu.name), menu.table,
                     std::vector<bool>(static_cast<std::size_t>(menu::kSlots * menu::kItemFields), true)});
  std::vector<tavmenu::Finding> findings;
  tavmenu::CheckMenus(menus, [](const std::string&) { return false; }, findings);
  bool clean = true;
  for (const tavmenu::Finding& f : findings) {
    std::cerr << tavmenu::FormatFinding(f) << "\n";
    if (f.error) clean = false;
  }
  return clean;
}

// Everything that can reject the request runs before WriteMenuSet: reading the source, the key,
// compiling, the rules and the look at the folder. Keep that order, because a failure in any of
// them must leave the menu files already in the folder as they are.
int compile(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return usage("compile takes SOURCE and an optional DIR");
  const std::string dir = args.size() == 2 ? args[1] : ".";
  std::string text;
  if (!read_source(args[0], text)) return failed(args[0] + ": cannot be read");
  core::Text key;
  if (!scramble_key(key)) return kFailed;
  tavmenu::MenuSet set;
  std::vector<std::string> errors;
  if (!tavmenu::CompileSource(text, args[0] == "-" ? "<stdin>" : args[0], set, errors)) {
    for (const std::string& e : errors) std::cerr << e << "\n";
    std::cerr << "tavmenu: nothing written\n";
    return kFailed;
  }
  if (!judged_clean(set)) {
    std::cerr << "tavmenu: nothing written\n";
    return kFailed;
  }
  std::string dos_dir, error;
  if (!folder(dir, dos_dir, &error)) return failed(error);
  if (!tavmenu::WriteMenuSet(set, dos_dir, key.view(), &error)) return failed(dir + ": " + error);
  std::cout << "wrote";
  for (const tavmenu::Menu& menu : set.menus) std::cout << " " << tavmenu::menu_file(menu.name);
  std::cout << " into " << dir << "\n";
  return kOk;
}

// Takes its arguments by value because it removes --raw from them. The option is recognised in
// first place only; anywhere else it is taken for a file name.
int dump(std::vector<std::string> args) {
  bool raw = false;
  if (!args.empty() && args[0] == "--raw") {
    raw = true;
    args.erase(args.begin());
  }
  if (args.empty()) return usage("dump needs at least one menu file");
  core::Text key;
  if (!scramble_key(key)) return kFailed;
  // A file that cannot be read turns this into kFailed, but the loop goes on, so the readable
  // files are still printed.
  int result = kOk;
  std::vector<tavmenu::LoadedMenu> menus;
  std::vector<std::string> bytes;
  for (const std::string& file : args) {
    tavmenu::LoadedMenu menu;
    menu.file = std::filesystem::path(file).filename().string();
    menu.name = tavmenu::menu_name_of(file);
    std::string dos = tavmenu::DosName(file), stored;
    // The file is read twice: once as stored bytes for DumpRaw, then as a decoded table. A path
    // without a DOS name skips both reads and is reported as path not found.
    pc::Status status = dos.empty() ? pc::kPathNotFound : tavmenu::ReadBytes(dos, stored);
    if (status == pc::kOk) status = menu::ReadMenuFile(dos, menu.table, key.view());
    if (status != pc::kOk) {
      std::cerr << "tavmenu: " << file << ": cannot be read (" << tavmenu::ReadFailure(file, status) << ")\n";
      result = kFailed;
      continue;
    }
    // The two vectors grow together and only for files that were read, so menus[i] and bytes[i]
    // describe the same file in the raw output below.
    menus.push_back(std::move(menu));
    bytes.push_back(std::move(stored));
  }
  if (raw) {
    for (std::size_t i = 0; i < menus.size(); ++i) std::cout << (i ? "\n" : "") << tavmenu::DumpRaw(menus[i], bytes[i]);
  } else {
    std::cout << tavmenu::DumpText(menus);
  }
  return result;
}

// Findings go to standard output and the closing count to standard error, so redirected output
// holds nothing but findings.
int check(const std::vector<std::string>& args) {
  if (args.size() != 1) return usage("check takes one folder");
  core::Text key;
  if (!scramble_key(key)) return kFailed;
  std::string dos_dir, error;
  std::vector<tavmenu::Finding> findings;
  if (!folder(args[0], dos_dir, &error) || !tavmenu::CheckFolder(args[0], dos_dir, key.view(), findings, &error))
    return failed(error);
  int errors = 0;
  for (const tavmenu::Finding& f : findings) {
    std::cout << tavmenu::FormatFinding(f) << "\n";
    // Adds one for an error and nothing for a warning: seven findings with two errors leave five
    // warnings in the subtraction below.
    errors += f.error;
  }
  const std::size_t warnings = findings.size() - static_cast<std::size_t>(errors);
  std::cerr << "tavmenu: " << args[0] << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
            << (warnings == 1 ? " warning\n" : " warnings\n");
  // Warnings alone still give exit status 0.
  return errors ? kFailed : kOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage("no command given");
  const std::string command = args[0];
  args.erase(args.begin());
  // Answered before the settings are examined, so that help and version remain available when
  // those settings would stop a command.
  if (host::answer_about(command, kAbout, "-h")) return kOk;
  if (!host::folder_settings::settings_sound(argv[0])) return kFailed;
  // Must come before the commands, since compile, dump and check all turn host paths into DOS
  // names.
  tavmenu::SetUpNames();
  if (command == "compile") return compile(args);
  if (command == "dump") return dump(args);
  if (command == "check") return check(args);
  return usage("unknown command '" + command + "'");
}

// A private host folder for menu files, reached through the DOS namespace the
// way tavmenu reaches it, and small helpers over its files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menufile.h"
#include "tavmenu/files.h"
#include "tavmenu/source.h"
#include "tests/support/temp_folder.h"

namespace tavmenu_test {

// Binary mode keeps CR LF pairs as they are on disk. A file that cannot be opened reads as an
// empty string, with no test failure.
inline std::string ReadHost(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file; binary mode writes line ends exactly as given.
inline void WriteHost(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The lines of a file split at CR LF (the last CR LF ends the last line).
inline std::vector<std::string> CrLfLines(const std::string& bytes) {
  // "a\r\n\r\nb" gives "a", "" and "b". With no CR LF at the end, start becomes size + 2, which
  // also ends the loop.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Undoes CrLfLines for bytes that end in CR LF; otherwise it adds the final pair.
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

class MenuFolder : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body. The folder must exist before its
  // path and DOS name are taken.
  void SetUp() override {
    unsetenv("TAVKEY");
    tavmenu::SetUpNames();
    ASSERT_TRUE(folder_.made());
    dir_ = folder_.path();
    dos_dir_ = tavmenu::DosName(dir_.string());
    ASSERT_FALSE(dos_dir_.empty());
    core::Text error;
    ASSERT_TRUE(menu::ScrambleKey(key_, error));
  }
  // Compiles the source into the folder; the messages when it fails.
  std::vector<std::string> Compile(const std::string& source) {
    // Source errors return before anything is written. An empty result means that both steps
    // succeeded.
    tavmenu::MenuSet set;
    std::vector<std::string> errors;
    if (!tavmenu::CompileSource(source, "menus.toml", set, errors)) return errors;
    std::string error;
    if (!tavmenu::WriteMenuSet(set, dos_dir_, key_.view(), &error)) errors.push_back(error);
    return errors;
  }
  std::string Dos(const std::string& file) const { return tavmenu::Join(dos_dir_, file); }
  std::filesystem::path Host(const std::string& file) const { return dir_ / file; }

  // A read error is recorded without stopping the test, and the table is still returned.
  menu::MenuTable Load(const std::string& file) {
    menu::MenuTable table;
    table.clear();
    EXPECT_EQ(menu::ReadMenuFile(Dos(file), table, key_.view()), 0) << file;
    return table;
  }
  // A failed ASSERT leaves only this function; the calling test runs on.
  void Store(const std::string& file, const menu::MenuTable& table) {
    ASSERT_EQ(menu::WriteMenuFile(Dos(file), table, key_.view()), 0) << file;
  }

  test_support::TempFolder folder_{"tavmenu-test"};
  std::filesystem::path dir_;
  std::string dos_dir_;
  core::Text key_;
};

inline std::string Field(const menu::MenuItem& item, int f) {
  return std::string(item.field(f), menu::kFieldWidths[f]);
}

// s must not be longer than width, since the subtraction is unsigned.
inline std::string Padded(const std::string& s, std::size_t width) { return s + std::string(width - s.size(), ' '); }

inline std::string ExamplesSource() { return ReadHost(TAVLO_EXAMPLES); }

}  // namespace tavmenu_test

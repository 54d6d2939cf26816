// A folder mounted as drive C: in a headless DOSBox run, and the text
// screen dumps that the test programs write there.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos_test {

namespace fs = std::filesystem;

// A folder mounted as drive C: in one DOSBox run.
class DosMachine {
 public:
  DosMachine() {
    std::string pattern = (fs::temp_directory_path() / "tavlo-dos-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
    fs::create_directories(root_ / "c");
  }
  ~DosMachine() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  DosMachine(const DosMachine&) = delete;
  DosMachine& operator=(const DosMachine&) = delete;

  // Host path of a DOS path on C: ("PROG\TAVPICK.COM").
  fs::path host(std::string dos) const {
    for (char& ch : dos) if (ch == '\\') ch = '/';
    return root_ / "c" / dos;
  }
  void make_folder(const std::string& dos) const { fs::create_directories(host(dos)); }
  void write(const std::string& dos, std::string_view bytes) const {
    std::ofstream(host(dos), std::ios::binary).write(bytes.data(), bytes.size());
  }
  void copy_in(const fs::path& from, const std::string& dos) const {
    fs::copy_file(from, host(dos), fs::copy_options::overwrite_existing);
  }
  bool exists(const std::string& dos) const { return fs::exists(host(dos)); }
  std::string read(const std::string& dos) const {
    std::ifstream in(host(dos), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs DOSBox with these autoexec lines after C: is mounted and current;
  // DOSBox ends after them. True when it ended by itself within the bound.
  bool run(const std::vector<std::string>& lines) const {
    std::ostringstream conf;
    conf << "[sdl]\noutput=surface\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n"
            "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
            "[autoexec]\n@echo off\nmount c \"" << (root_ / "c").string() << "\"\nc:\n";
    for (const std::string& line : lines) conf << line << "\n";
    conf << "exit\n";
    std::ofstream(root_ / "dosbox.conf") << conf.str();
    const std::string command =
        "HOME='" + root_.string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" DOSBOX
        "' -conf '" + (root_ / "dosbox.conf").string() + "' -noconsole >'" +
        (root_ / "dosbox.log").string() + "' 2>&1 </dev/null";
    return std::system(command.c_str()) == 0;
  }

 private:
  fs::path root_;
};

// An 80x25 text screen dump: character and attribute per cell, then (in
// the dumps of SCRDUMP.COM) the cursor row and column.
struct Screen {
  std::string cells;
  std::pair<int, int> cursor() const {
    return {static_cast<uint8_t>(cells.at(4000)), static_cast<uint8_t>(cells.at(4001))};
  }
  std::string row(int r) const {
    std::string text;
    for (int c = 0; c < 80; ++c) text += cells.at((r * 80 + c) * 2);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  uint8_t attribute(int r, int c) const { return static_cast<uint8_t>(cells.at((r * 80 + c) * 2 + 1)); }
  bool attributes_are(uint8_t attribute) const {
    for (size_t i = 1; i < 4000; i += 2)
      if (static_cast<uint8_t>(cells[i]) != attribute) return false;
    return true;
  }
};

// The command tails that the stand-in shell logged, one per run, without
// their count byte and CR (both checked).
inline std::vector<std::string> command_tails(const std::string& log) {
  std::vector<std::string> result;
  for (size_t at = 0; at < log.size();) {
    const size_t count = static_cast<uint8_t>(log[at]);
    EXPECT_LE(at + count + 2, log.size());
    EXPECT_EQ(log[at + 1 + count], '\r') << "tail " << result.size() << " ends in CR";
    result.push_back(log.substr(at + 1, count));
    at += count + 2;
  }
  return result;
}

}  // namespace dos_test

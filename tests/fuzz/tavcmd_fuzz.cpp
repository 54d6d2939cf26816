// tavcmd's line parser and batch runner on any batch file, with child
// programs and the console faked (tavcmd_fakes.cpp) and drive C: a folder
// of its own holding a program, two data files and a sub-folder, laid out
// afresh for every input. The first line is also run as a command line of
// its own. A batch file may loop for ever by design, as on DOS (GOTO back to
// a label): the interpreter here runs at most kLineBound batch lines.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "command/interpreter.h"
#include "platform/host/dos_names.h"
#include "platform/pc.h"

namespace {

std::string root;
constexpr std::size_t kLineBound = 10000;

void Put(const std::string& relative, std::string_view bytes) {
  std::ofstream(root + "/" + relative, std::ios::binary) << bytes;
}

void LayOut(std::string_view batch) {
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/DATA/SUB");
  Put("FUZZ.TXT", batch);
  Put("RUN.COM", "program");
  Put("DATA/A.TXT", "a");
  Put("DATA/B.DAT", "b");
  Put("DATA/SUB/C.TXT", "c");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tavlo-fuzz-tavcmd-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  root = pattern + "/C";
  std::atexit([] { std::filesystem::remove_all(std::filesystem::path(root).parent_path()); });
  // The only drive is the folder; no PATH to search; "del *.*" reads its
  // answer from an empty input.
  host::clear_drives();
  host::set_follow_process_dir(false);
  host::map_drive('C', root);
  clearenv();
  setenv("PATH", "", 1);
  setenv("MENUTEMP", "C:\\DATA", 1);
  int null = open("/dev/null", O_RDONLY);
  if (null < 0 || dup2(null, STDIN_FILENO) < 0) std::abort();
  close(null);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view batch(reinterpret_cast<const char*>(data), size);
  LayOut(batch);
  pc::select_drive(2);
  if (pc::change_dir("C:\\") != pc::kOk) std::abort();
  cmd::Interpreter line({}, {}, kLineBound);
  line.run_line(batch.substr(0, batch.find_first_of("\r\n")));
  pc::select_drive(2);
  if (pc::change_dir("C:\\") != pc::kOk) std::abort();
  cmd::Interpreter interpreter({}, {}, kLineBound);
  interpreter.run_batch_file("C:\\FUZZ.TXT", {"first", "second"});
  return 0;
}

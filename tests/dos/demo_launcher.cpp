// dos_demo_launcher: writes the launcher of the DOS demo installation as a
// user would, but with nobody at the keyboard. TAVSETUP.EXE runs in a
// headless DOSBox, the input feeder types the two header lines (each ended
// by Enter), and the TAVLOOP.COM it writes replaces FOLDER\TAVLOOP.COM.
//
// Usage: dos_demo_launcher TAVSETUP.EXE FOLDER LINE1 LINE2
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/dos/dos_machine.h"
#include "tests/dos/input_script.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLineMax = 50;  // what the installer's fields take
constexpr int kSeconds = 60;           // the bound of the installer's run

int Fail(const std::string& message) {
  std::fprintf(stderr, "dos_demo_launcher: %s\n", message.c_str());
  return 1;
}

// The feeder types printable ASCII only, and the installer's field holds 50.
bool Typable(std::string_view line) {
  if (line.size() > kLineMax) return false;
  for (char ch : line)
    if (ch < ' ' || ch > '~') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: dos_demo_launcher TAVSETUP.EXE FOLDER LINE1 LINE2\n");
    return 2;
  }
  const fs::path installer = argv[1], folder = argv[2];
  const std::string line1 = argv[3], line2 = argv[4];
  if (!Typable(line1) || !Typable(line2))
    return Fail("a header line must be printable ASCII of at most 50 characters");

  dos_test::DosMachine dos;
  std::error_code error;
  dos.install_harness();
  if (!fs::copy_file(installer, dos.host("TAVSETUP.EXE"), error)) return Fail(installer.string() + ": " + error.message());
  dos_test::InputScript keys;
  keys.type(line1).key(dos_test::keys::kEnter).type(line2).key(dos_test::keys::kEnter);
  const bool ended = dos.run({dos.feed(keys), "C:\\TAVSETUP.EXE", "if errorlevel 1 echo failed> C:\\FAILED.TXT"},
                             {.seconds = kSeconds});
  if (!ended) return Fail("TAVSETUP.EXE did not end within " + std::to_string(kSeconds) + " seconds:\n" + dos.log());
  if (!dos.read("FAILED.TXT").empty()) return Fail("TAVSETUP.EXE ended with an error");
  if (!dos.exists("TAVLOOP.COM")) return Fail("TAVSETUP.EXE wrote no TAVLOOP.COM");

  // Written beside the old launcher first, so that a failed copy leaves it whole.
  const fs::path part = folder / "TAVLOOP.CO_", launcher = folder / "TAVLOOP.COM";
  if (!fs::copy_file(dos.host("TAVLOOP.COM"), part, fs::copy_options::overwrite_existing, error))
    return Fail(part.string() + ": " + error.message());
  fs::rename(part, launcher, error);
  if (error) return Fail(launcher.string() + ": " + error.message());
  return 0;
}

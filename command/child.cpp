/*
 * Sorts a program file by its contents before its name, and runs host executables with an argument
 * list built from the caller's strings. A file that cannot be opened counts as Foreign.
 */
#include "command/child.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/host/host_process.h"

namespace cmd {

ProgramKind program_kind(const std::string& host_path) {
  unsigned char head[4] = {0, 0, 0, 0};
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ProgramKind::Foreign;
  ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  if (got >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'))) return ProgramKind::Dos;
  bool elf = got == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0;
  bool script = got >= 2 && head[0] == '#' && head[1] == '!';
  // This comes before the extension test, so an ELF file named X.COM with its execute bit set is
  // Host, and without it Dos.
  if ((elf || script) && ::access(host_path.c_str(), X_OK) == 0) return ProgramKind::Host;
  std::size_t dot = host_path.rfind('.');
  if (dot != std::string::npos && host_path.size() - dot == 4) {
    std::string ext = host_path.substr(dot + 1);
    // Clearing bit 0x20 turns small letters into capitals: c, 0x63, becomes C, 0x43.
    for (char& c : ext) c = static_cast<char>(c & ~0x20);
    if (ext == "COM") return ProgramKind::Dos;
  }
  return ProgramKind::Foreign;
}

int run_host_program(const std::string& host_path, const std::string& shown_name,
                     const std::vector<std::string>& args) {
  // The pointers borrow the caller's strings, which outlive the wait; the closing null marks the
  // end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(shown_name.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Like any shell, the interpreter lets an interrupt key reach the child
  // alone while it waits.
  return host_process::run_and_wait(host_path.c_str(), argv.data());
}

}  // namespace cmd

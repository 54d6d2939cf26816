// tavcmd: the host's command interpreter for the menu system's batch files.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "command/console.h"
#include "command/interpreter.h"
#include "platform/host/folder_settings.h"
#include "platform/host/program_about.h"
#include "platform/host/session_lock.h"
#include "platform/host/system_log.h"
#include "tavlo_version.h"

namespace {

const ProgramAbout kAbout = {
    "Usage: tavcmd /C LINE      run one command line\r\n"
    "       tavcmd FILE [ARGS]  run a batch file (any extension) with arguments %1 to %9\r\n"
    "       tavcmd              read command lines from standard input\r\n"
    "\r\n"
    "Built-in commands: echo, cls, X: (drive), cd/chdir, del/erase, if [not] exist,\r\n"
    "if [not] errorlevel, goto, :label, pause, rem, shift, call, exit.\r\n"
    "Other names run programs: NAME.COM, NAME.EXE, NAME.BAT, then NAME itself,\r\n"
    "in the named or current directory and then along PATH (its absolute folders;\r\n"
    "unset, /usr/local/bin:/usr/bin:/bin), when nobody but root and you can\r\n"
    "replace the file (TAVLOCK=Y: nobody but root; no current directory). There\r\n"
    "are no pipes and no redirection: | < > reach the program as ordinary characters.\r\n"
    "A program's arguments are split at blanks; double quotes group blanks into\r\n"
    "one argument and \\\" is a quote character.\r\n"
    "Drives: C: is the host root; TAVDRIVES=\"D=/srv/menus;E=/home/shared\" adds more.\r\n",
    "tavcmd " TAVLO_VERSION "\r\n"};

}  // namespace

int main(int argc, char** argv) {
  std::string_view first = argc >= 2 ? std::string_view(argv[1]) : std::string_view();
  // Answered before any setting is read, so the help text can be had even when the settings would
  // stop the program.
  if (host::answer_about(first, kAbout)) return 0;
  if (!host::folder_settings::settings_sound(argv[0])) return 1;
  host::session_lock::Session session;
  host::SystemLog log;
  std::string error;
  // The log is configured only once the session has been read, so the message printed below
  // belongs to the first step that failed.
  if (!host::session_lock::read(session, &error) || !log.configure(&error)) {
    std::fprintf(stderr, "tavcmd: %s\n", error.c_str());
    return 1;
  }
  cmd::Interpreter interpreter(session, log);
  int code = 0;
  if (argc < 2) {
    code = interpreter.run_prompt();
  } else if (first.size() >= 2 && first[0] == '/' && (first[1] == 'C' || first[1] == 'c')) {
    // Text may follow the switch directly: "/Cecho" with "hi" gives "echo hi", the same as "/C",
    // "echo", "hi". The arguments are joined with single blanks and get no quotes, so one that
    // holds a blank reads as two words in the line.
    std::string line(first.substr(2));
    for (int i = 2; i < argc; ++i) {
      if (!line.empty()) line += ' ';
      line += argv[i];
    }
    code = interpreter.run_line(line);
  } else {
    // At least one argument is present in this branch, so argv + 2 is at most argv + argc and the
    // list may be empty.
    std::vector<std::string> args(argv + 2, argv + argc);
    code = interpreter.run_batch_file(first, args);
  }
  // A process hands back only eight bits of its exit code: unclamped, 256 would arrive as 0 and
  // look like success.
  return code < 0 ? 1 : (code > 255 ? 255 : code);
}

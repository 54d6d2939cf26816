// tavloop: plays a launcher image's step list on this host.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/setting_names.h"
#include "launcher/host/exit_codes.h"
#include "launcher/host/handoff_folder.h"
#include "launcher/host/host_services.h"
#include "launcher/host/image_file.h"
#include "launcher/host/launch_log.h"
#include "launcher/host/terminal.h"
#include "launcher/runtime/image.h"
#include "launcher/runtime/player.h"
#include "launcher/steps.h"
#include "platform/host/dos_names.h"
#include "platform/host/folder_settings.h"
#include "platform/host/host_process.h"
#include "platform/host/program_about.h"
#include "platform/host/program_search.h"
#include "platform/host/session_lock.h"
#include "platform/pc.h"
#include "tavlo_version.h"

namespace {

using namespace launcher;

constexpr const char* kDefaultImage = "TAVLOOP.COM";

const ProgramAbout kAbout = {
               "Usage: tavloop [IMAGE]\n"
               "Plays the launcher image IMAGE (default TAVLOOP.COM in the current directory):\n"
               "starts the menu shell, runs what was chosen and starts the shell again.\n"
               "Environment: MENUPROG (shell folder), MENUTEMP (hand-off folder; unset, a\n"
               "folder of this session's own in your private folder), COMSPEC (command\n"
               "interpreter; default tavcmd), PATH, TAVLOG=syslog (a log line per launch).\n"
               "Exit codes: 0 done, 1 refused (a setting, the hand-off folder, the image or a\n"
               "launch batch), 2 bad option, 3 the menu shell could not start, 4 damaged image,\n"
               "5 the menu shell had no menu to show (the menu folder or MAIN.MNU unreadable).\n"
               "  --help     show this text\n"
               "  --version  show the version\n",
               "tavloop " TAVLO_VERSION "\n"};

void usage(FILE* to) { std::fputs(kAbout.usage, to); }

void say(const std::string& line) { std::fprintf(stderr, "tavloop: %s\n", line.c_str()); }

// The folder this program was started from, so the default command
// interpreter is found beside it.
std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string folder(path, static_cast<std::size_t>(n));
  return folder.substr(0, folder.rfind('/'));
}

std::string default_interpreter() {
  std::string beside = own_folder() + "/tavcmd";
  if (host::host_executable(beside)) return beside;
  return host::find_host_program("tavcmd");
}

// The argument characters the step list starts the shell with: the tail
// in the image, without its closing CR.
std::string shell_tail(const launcher::Image& image) {
  std::string_view tail;
  image.argument_text(launcher::kLoadBase + launcher::kTailCountOffset, tail);
  if (!tail.empty()) tail.remove_suffix(1);
  return std::string(tail);
}

// Where the shell-missing message came from, said after the launcher's end.
void shell_folder_hint() {
  const char* menuprog = std::getenv(core::setting::kMenuProg.data());
  if (!menuprog || !*menuprog) {
    say("MENUPROG is not set, so the menu shell was looked for in the root folder of the current drive (" +
        host::host_path("\\") + ")");
    return;
  }
  std::string host = host::host_path(menuprog);
  say("the menu shell was looked for in " + host + (host == menuprog ? "" : " (MENUPROG=" + std::string(menuprog) + ")"));
}

// What the menu shell wrote on standard error, told again once the
// launcher's own screen steps can no longer cover it.
void tell_shell_error_output(const host::KeptOutput& kept) {
  if (kept.text.empty()) return;
  if (kept.left_out)
    say("the menu shell wrote " + std::to_string(kept.left_out + kept.text.size()) +
        " bytes on standard error; the last " + std::to_string(kept.text.size()) + " follow");
  std::fwrite(kept.text.data(), 1, kept.text.size(), stderr);
  if (kept.text.back() != '\n') std::fputc('\n', stderr);
}

class Launcher {
 public:
  explicit Launcher(const char* image_name) : image_name_(image_name) {}
  int run(const char* argv0, const std::string& tail);  // the exit code (after an ending signal main ends by the signal)

 private:
  int play(const char* argv0, const std::string& tail);
  int failed(uint8_t code, const std::string& reason) {
    log_.failure(reason);
    say(reason);
    return code;
  }
  int ended(const launcher::Played& played, const HostServices& services, const HandOffFolder& handoff);

  const char* image_name_;
  LaunchLog log_;
};

int Launcher::run(const char* argv0, const std::string& tail) {
  std::string error;
  if (!log_.configure(&error)) {
    say(error);
    return kRefused;
  }
  log_.session_started();
  int code = play(argv0, tail);
  log_.session_ended(code, host::ending_signal());
  return code;
}

int Launcher::play(const char* argv0, const std::string& tail) {
  std::string error, warning;
  std::string refused = host::folder_settings::refusal_of_settings();
  if (!refused.empty()) return failed(kRefused, refused);
  host::session_lock::Session session;
  if (!host::session_lock::read(session, &error)) return failed(kRefused, error);

  static uint8_t bytes[launcher::kImageSize + 1];
  std::size_t got = 0;
  if (!read_image_file(image_name_, session.rule(), bytes, sizeof bytes, got, &error))
    return failed(kRefused, std::string(image_name_) + ": " + error);
  launcher::ImageFault fault = launcher::check_image({bytes, got});
  if (fault != launcher::ImageFault::None)
    return failed(kRefused, std::string(image_name_) + ": " + std::string(launcher::describe(fault)));

  HandOffFolder handoff;
  if (!handoff.settle(&error, &warning)) return failed(kRefused, error);
  if (!warning.empty()) say(warning);

  launcher::Image image({bytes, got});
  Terminal terminal;
  HostServices services(terminal, argv0, tail, default_interpreter(), shell_tail(image), log_, session);
  // More steps in a row than the image has bytes, with no program run and
  // no key read, means that some step came round again with nothing waited for.
  launcher::Played played = launcher::Player(image, services, launcher::kImageSize).run();
  terminal.flush();
  return ended(played, services, handoff);
}

// The shell's standard error comes first: after the closing lines, and
// before a line of the launcher's own that follows from how the shell ended.
int Launcher::ended(const launcher::Played& played, const HostServices& services, const HandOffFolder& handoff) {
  tell_shell_error_output(services.shell_error_output());
  switch (played.ending) {
    case launcher::Ending::EndStep:
      if (!services.shell_ran()) shell_folder_hint();
      if (services.shell_showed_no_menu()) {
        log_.failure("the menu shell had no menu to show", services.shell_error_output().text);
        return kNoMenu;
      }
      return played.exit_code;
    case launcher::Ending::Refused:
      if (!services.refusal().empty()) say(services.refusal());
      return kRefused;
    case launcher::Ending::Looping:
      return failed(kLooping, std::string(image_name_) + ": the step list ran " + std::to_string(launcher::kImageSize) +
                                  " steps without running a program or reading a key; the launcher image is damaged");
    case launcher::Ending::Stopped:
      break;
  }
  if (host::ending_signal()) {
    handoff.remove_hand_off_files();
    return kRefused;
  }
  log_.failure(services.shell_failure(), services.shell_error_output().text);
  say(services.shell_failure() + "; the launcher stops");
  return kShellFailed;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tail;
  const char* image_name = kDefaultImage;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (host::answer_about(arg, kAbout)) return 0;
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "tavloop: unknown option %s\n", argv[i]);
      usage(stderr);
      return kUsage;
    }
    if (i == 1) image_name = argv[i];
    tail += ' ';
    tail += arg;
  }

  host::catch_ending_signals();
  int code = Launcher(image_name).run(argv[0], tail);
  // Ended by a signal: the terminal and the hand-off folder are put right
  // by now, and the signal ends the launcher as it would have at once.
  if (int sig = host::ending_signal()) {
    signal(sig, SIG_DFL);
    raise(sig);
  }
  return code;
}

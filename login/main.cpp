// tavlo-login: the log-in entry of the menu system. Sets up a session's
// variables from /etc/tavlo.conf, picks the user's menu folder, gives the
// menu editor to the menu administrators alone, and becomes the launcher
// player.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/setting_names.h"
#include "core/text.h"
#include "login/audit.h"
#include "login/log.h"
#include "login/rules.h"
#include "login/tavlo_conf.h"
#include "platform/host/dos_names.h"
#include "platform/host/failure.h"
#include "platform/host/path_trust.h"
#include "platform/host/session_lock.h"
#include "platform/host/program_about.h"
#include "platform/pc.h"
#include "tavlo_version.h"

namespace {

constexpr const char* kDefaultConfig = "/etc/tavlo.conf";
constexpr const char* kEditorName = "TAVEDIT.EXE";
constexpr const char* kShellName = "TAVPICK.EXE";
constexpr const char* kProgramName = "tavlo-login";
constexpr std::size_t kConfigMax = 64 * 1024;

// Exit codes of tavlo-login itself; once the player runs, its own.
constexpr int kRefused = 1;       // the configuration or the account does not allow a session
constexpr int kBadCommand = 2;    // a command line that is not understood

const ProgramAbout kAbout = {
               "Usage: tavlo-login [--config FILE]\n"
               "       tavlo-login [--config FILE] --audit USER [--sshd-config FILE]\n"
               "The log-in entry of the Tavlo menu system, as a log-in shell or an sshd\n"
               "ForceCommand: sets up the session from /etc/tavlo.conf (or FILE), picks the\n"
               "user's menu folder, gives the menu editor to the menu administrators, and\n"
               "starts the launcher. It runs no other command (-c is refused).\n"
               "  --config FILE  read FILE instead of /etc/tavlo.conf\n"
               "  --audit USER   (root) list what USER would reach past the menu: sshd's\n"
               "                 settings, the session's lock, entries that start a shell or\n"
               "                 whose program or folder USER can change, PATH folders USER\n"
               "                 can change; exit code 0 when there is nothing to report\n"
               "  --sshd-config FILE  the file sshd -T reads for --audit\n"
               "  --help         show this text\n"
               "  --version      show the version\n",
               "tavlo-login " TAVLO_VERSION "\n"};

void usage(FILE* to) { std::fputs(kAbout.usage, to); }

// Why this run ends without a session, on standard error.
int tell(const std::string& why) {
  std::fprintf(stderr, "tavlo-login: %s\n", why.c_str());
  return kRefused;
}

// A refused log-in: the reason on standard error and in the log.
int refuse(const std::string& why) {
  login::log_refused(why);
  return tell(why);
}

// The folder this program was started from.
std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string folder(path, static_cast<std::size_t>(n));
  return folder.substr(0, folder.rfind('/'));
}

bool is_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The installation's program folder: lib/tavlo beside the bin folder this
// program is in, or this program's own folder in a build tree.
std::string default_menuprog() {
  std::string bin = own_folder();
  std::string lib = bin.substr(0, bin.rfind('/')) + "/lib/tavlo";
  return is_file(lib + "/" + kShellName) ? lib : bin;
}

// Whether the open file can be trusted; false, with the reason in *error,
// when it cannot: it decides what the user's session runs, so nobody but
// root and the user may be able to replace it, along the path as named and
// its real path.
[[nodiscard]] bool check_config(int fd, const std::string& path, std::string* error) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return host::failed(error, path + ": not a plain file");
  std::string why = host::path_trust::refusal(path, host::path_trust::Rule::OthersCannotReplace, &st);
  return why.empty() || host::failed(error, "refused: " + why);
}

// Whether a file or folder of the session (what, such as "LAUNCHER") may be
// used under rule; false, with the reason in *error, when it may not.
[[nodiscard]] bool check_used(std::string_view what, const std::string& path, host::path_trust::Rule rule,
                              std::string* error) {
  std::string why = host::path_trust::refusal(path, rule);
  return why.empty() || host::failed(error, "refused: " + std::string(what) + " " + path + ": " + why);
}

// The home folder a drive is mapped onto must be the user's own, and nobody
// else may be able to replace it; false, with the reason in *error, when
// that is not so.
[[nodiscard]] bool check_home(const std::string& home, std::string* error) {
  struct stat st;
  if (stat(home.c_str(), &st) != 0)
    return host::failed(error, "refused: HOME_DRIVE: the home folder " + home + " cannot be examined: " +
                                   std::strerror(errno));
  if (st.st_uid != getuid())
    return host::failed(error, "refused: HOME_DRIVE: the home folder " + home + " belongs to user " +
                                   std::to_string(st.st_uid) + ", not to you");
  return check_used("HOME_DRIVE: the home folder", home, host::path_trust::Rule::OthersCannotReplace, error);
}

// The launcher image, the program folder and the shell in it decide what
// the session runs; each must pass the session's rule. False, with the
// reason in *error, for the first that does not.
[[nodiscard]] bool check_programs(const login::Config& config, host::path_trust::Rule rule, std::string* error) {
  const char* menuprog = std::getenv("MENUPROG");
  std::string shell = std::string(menuprog) + "\\" + kShellName;
  return check_used("LAUNCHER", host::file_host_path(config.launcher), rule, error) &&
         check_used("MENUPROG", host::host_path(menuprog), rule, error) &&
         (pc::find_first(shell, 0) != pc::kOk || check_used("the menu shell", host::host_path(shell), rule, error));
}

// The installation's example configuration: share/doc/tavlo/examples
// beside the bin folder this program is in.
std::string example_config() {
  std::string bin = own_folder();
  return bin.substr(0, bin.rfind('/')) + "/share/doc/tavlo/examples/tavlo.conf";
}

// A configuration file that is not there: which one, and how to start it.
std::string missing_config(const std::string& path) {
  std::string example = example_config();
  return path + " does not exist: the administrator writes it (man tavlo.conf)" +
         (is_file(example) ? ", for instance from a copy of " + example : std::string());
}

// Opens the file the path names by its real path, so that a link is
// checked where it leads. A FIFO or device opens at once (O_NONBLOCK) and is
// then refused as no plain file; a link put in place of the real path after
// realpath(3) is not followed. -1, errno set, when it cannot be opened.
int open_config(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return -1;
  int fd = open(real, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  std::free(real);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The rest of the open file at path appended to text; false, with the
// reason in *error, when it cannot be read or is longer than 64 KiB.
[[nodiscard]] bool read_text(int fd, const std::string& path, std::string& text, std::string* error) {
  char buffer[4096];
  for (ssize_t n = 0; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return host::failed(error, path + ": " + std::strerror(errno));
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kConfigMax) return host::failed(error, path + ": longer than 64 KiB");
  }
  return true;
}

// The text of the configuration file at path, which must be trusted; false,
// with the reason in *error, when it cannot be opened, trusted or read.
[[nodiscard]] bool read_config(const std::string& path, std::string& text, std::string* error) {
  int fd = open_config(path);
  if (fd < 0) return host::failed(error, errno == ENOENT ? missing_config(path) : path + ": " + std::strerror(errno));
  const bool trusted_and_read = check_config(fd, path, error) && read_text(fd, path, text, error);
  close(fd);
  return trusted_and_read;
}

// The names of the groups this session runs with.
std::vector<std::string> session_groups() {
  std::vector<gid_t> ids(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)) + 1);
  int n = getgroups(static_cast<int>(ids.size()), ids.data());
  ids.resize(static_cast<std::size_t>(std::max(n, 0)));
  ids.push_back(getgid());
  std::vector<std::string> names;
  for (gid_t id : ids)
    if (const struct group* g = getgrgid(id)) names.emplace_back(g->gr_name);
  return names;
}

// The session's variables: the menu system's own ones come from the file
// (or the rule) alone. False, with the reason in *error (which may be
// nullptr), when the home folder cannot be mapped onto HOME_DRIVE.
[[nodiscard]] bool set_environment(const login::Config& config, const login::MenuRule& rule, const std::string& home,
                                   std::string* error) {
  const char* lang = std::getenv("LANG");
  const bool brings_lang = lang && *lang;
  for (std::string_view name : login::kSessionVariables) unsetenv(std::string(name).c_str());
  setenv(core::setting::kMenuProg.data(), default_menuprog().c_str(), 1);
  // Editors, pagers and mail readers start SHELL for a shell escape: in the
  // session that is this program, which runs no command, not the user's
  // log-in shell.
  setenv("SHELL", (own_folder() + "/" + kProgramName).c_str(), 1);
  for (const auto& [name, value] : config.passed) {
    if (name == "LANG" && brings_lang) continue;  // the file's LANG is for log-ins that bring none
    setenv(name.c_str(), value.c_str(), 1);
  }
  setenv(core::setting::kMenuFile.data(), rule.folder.c_str(), 1);
  std::string_view lock = rule.locked ? host::session_lock::kLocked : host::session_lock::kUnlocked;
  setenv(std::string(host::session_lock::kVariable).c_str(), std::string(lock).c_str(), 1);
  if (config.home_drive) {
    if (home.empty() || home[0] != '/' || home.find_first_of(";=") != std::string::npos)
      return host::failed(error,
                          "the home folder \"" + home + "\" cannot be mapped onto drive " + config.home_drive + ":");
    if (!check_home(home, error)) return false;
    const char* drives = std::getenv(core::setting::kTavDrives.data());
    std::string mapped = drives && *drives ? std::string(drives) + ";" : std::string();
    mapped += std::string(1, config.home_drive) + "=" + home;
    setenv(core::setting::kTavDrives.data(), mapped.c_str(), 1);
  }
  host::reset_drives();
  return true;
}

// The editor is a link to TAVEDIT.EXE of the program folder in the user's
// private folder, where the shell looks for it. Everyone but the menu
// administrators loses a link left from earlier, in any spelling. false,
// with the reason in *error, when the editor does not pass rule.
[[nodiscard]] bool give_editor(bool administrator, host::path_trust::Rule rule, std::string* error) {
  core::Text dos;
  if (pc::private_temp_dir(dos) != pc::kOk) {
    if (administrator) std::fprintf(stderr, "tavlo-login: no private folder for the menu editor\n");
    return true;
  }
  std::string link = std::string(dos.view()) + "\\" + kEditorName;
  while (pc::file_delete(link) == pc::kOk) {
  }
  if (!administrator) return true;
  const char* menuprog = std::getenv(core::setting::kMenuProg.data());
  std::string editor = std::string(menuprog) + "\\" + kEditorName;
  if (pc::find_first(editor, 0) != pc::kOk) {
    std::fprintf(stderr, "tavlo-login: no %s in %s: the menu editor is not available\n", kEditorName, menuprog);
    return true;
  }
  if (!check_used("the menu editor", host::host_path(editor), rule, error)) return false;
  std::string at = host::host_path(dos.view()) + "/" + kEditorName;
  if (symlink(host::host_path(editor).c_str(), at.c_str()) != 0)
    std::fprintf(stderr, "tavlo-login: %s: %s\n", at.c_str(), std::strerror(errno));
  return true;
}

// The configuration at config_path, read, checked and loaded; false with
// the reason in *error.
[[nodiscard]] bool load_config(const std::string& config_path, login::Loaded& loaded, std::string* error) {
  std::string text;
  if (!read_config(config_path, text, error)) return false;
  login::Parsed parsed = login::parse(text);
  if (!parsed.error.empty())
    return host::failed(error, config_path + ":" + std::to_string(parsed.error_line) + ": " + parsed.error);
  loaded = login::load(parsed.settings);
  if (!loaded.error.empty())
    return host::failed(error, config_path + (loaded.error_line ? ":" + std::to_string(loaded.error_line) : "") +
                                   ": " + loaded.error);
  return true;
}

// What the user would reach; root alone may ask, since it takes on the
// user to judge the menus (anyone else asking is a refusal, logged).
int audit_user(const std::string& config_path, const std::string& user, const std::string& sshd_config) {
  if (getuid() != 0) return refuse("--audit is for root alone: it takes on the user to judge what the user can reach");
  const struct passwd* account = getpwnam(user.c_str());
  // An audit that cannot be made is no refused log-in: it is not logged.
  if (!account) return tell("--audit: there is no user " + user);
  login::Loaded loaded;
  std::string error;
  if (!load_config(config_path, loaded, &error)) return tell(error);
  const login::Config& config = loaded.config;
  std::string home = account->pw_dir ? account->pw_dir : "";
  return login::run(config, *account, sshd_config, [&](const login::MenuRule& rule, std::string* why) {
    return set_environment(config, rule, home, why);
  });
}

int start_session(const std::string& config_path) {
  login::Loaded loaded;
  std::string error;
  if (!load_config(config_path, loaded, &error)) return refuse(error);
  const login::Config& config = loaded.config;

  const struct passwd* account = getpwuid(getuid());
  if (!account) return refuse("this user (" + std::to_string(getuid()) + ") has no account entry");
  std::vector<std::string> groups = session_groups();
  const login::MenuRule* rule = login::menu_for(config.menus, account->pw_name, groups);
  if (!rule) return refuse(config_path + ": MENUS gives " + account->pw_name + " no menu folder");

  if (rule->locked && getuid() == 0)
    return refuse(config_path + ":" + std::to_string(rule->line) +
                  ": root's session cannot be locked, since root can replace every file: give root a MENUS line "
                  "with LOCKED=no");
  host::session_lock::Session session{rule->locked};

  if (!set_environment(config, *rule, account->pw_dir ? account->pw_dir : "", &error)) return refuse(error);
  if (!check_programs(config, session.rule(), &error)) return refuse(error);
  bool administrator =
      !config.admin_group.empty() && std::find(groups.begin(), groups.end(), config.admin_group) != groups.end();
  if (!give_editor(administrator, session.rule(), &error)) return refuse(error);
  // A file copy (scp, sftp) or a command through a forced command has no
  // terminal: its client reads standard output as its protocol, so nothing
  // may reach it, and there is no menu to show.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return refuse("no terminal: this account starts the menu only, on a terminal (file copies and commands are not served)");

  std::string player = own_folder() + "/tavloop";
  char* args[] = {player.data(), const_cast<char*>(config.launcher.c_str()), nullptr};
  execv(player.c_str(), args);
  return refuse(player + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  std::string config = kDefaultConfig, audit, sshd_config;
  bool auditing = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (host::answer_about(arg, kAbout)) return 0;
    if (arg == "-c") return refuse("this account starts the menu only; it runs no commands");
    if (arg == "--config" && i + 1 < argc) {
      config = argv[++i];
      continue;
    }
    if (arg == "--audit" && i + 1 < argc) {
      audit = argv[++i];
      auditing = true;
      continue;
    }
    if (arg == "--sshd-config" && i + 1 < argc) {
      sshd_config = argv[++i];
      continue;
    }
    std::fprintf(stderr, "tavlo-login: unknown argument %s\n", argv[i]);
    usage(stderr);
    return kBadCommand;
  }
  if (auditing) return audit_user(config, audit, sshd_config);
  if (!sshd_config.empty()) {
    std::fprintf(stderr, "tavlo-login: --sshd-config goes with --audit USER\n");
    usage(stderr);
    return kBadCommand;
  }
  return start_session(config);
}

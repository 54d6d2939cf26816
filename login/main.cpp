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

#include "core/text.h"
#include "login/rules.h"
#include "login/tavlo_conf.h"
#include "platform/host/dos_names.h"
#include "platform/host/program_about.h"
#include "platform/pc.h"
#include "tavlo_version.h"

namespace {

constexpr const char* kDefaultConfig = "/etc/tavlo.conf";
constexpr const char* kEditorName = "TAVEDIT.EXE";
constexpr const char* kShellName = "TAVPICK.EXE";
constexpr std::size_t kConfigMax = 64 * 1024;

// Exit codes of tavlo-login itself; once the player runs, its own.
constexpr int kRefused = 1;       // the configuration or the account does not allow a session
constexpr int kBadCommand = 2;    // a command line that is not understood

const ProgramAbout kAbout = {
               "Usage: tavlo-login [--config FILE]\n"
               "The log-in entry of the Tavlo menu system, as a log-in shell or an sshd\n"
               "ForceCommand: sets up the session from /etc/tavlo.conf (or FILE), picks the\n"
               "user's menu folder, gives the menu editor to the menu administrators, and\n"
               "starts the launcher. It runs no other command (-c is refused).\n"
               "  --config FILE  read FILE instead of /etc/tavlo.conf\n"
               "  --help         show this text\n"
               "  --version      show the version\n",
               "tavlo-login " TAVLO_VERSION "\n"};

void usage(FILE* to) { std::fputs(kAbout.usage, to); }

int refuse(const std::string& why) {
  std::fprintf(stderr, "tavlo-login: %s\n", why.c_str());
  return kRefused;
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

// Only root and the user may change a file that decides what the user's
// session runs, or the folder that holds it. "" when that holds for st.
std::string untrusted(const struct stat& st, const std::string& what) {
  if (st.st_uid != 0 && st.st_uid != getuid())
    return "refused: " + what + " belongs to user " + std::to_string(st.st_uid) + ", not to root";
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return "refused: users other than its owner can change " + what;
  return "";
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Why the open file cannot be trusted, "" when it can.
std::string check_config(int fd, const std::string& path) {
  struct stat st, dir;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return path + ": not a plain file";
  std::string folder = folder_of(path);
  if (stat(folder.c_str(), &dir) != 0) return folder + ": " + std::strerror(errno);
  std::string why = untrusted(st, path);
  return why.empty() ? untrusted(dir, folder) : why;
}

bool read_config(const std::string& path, std::string& text, std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  error = check_config(fd, path);
  char buffer[4096];
  ssize_t n = 0;
  while (error.empty() && (n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = path + ": " + std::strerror(errno);
    else text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kConfigMax) error = path + ": longer than 64 KiB";
  }
  close(fd);
  return error.empty();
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
// alone.
bool set_environment(const tavlo_login::Config& config, const std::string& menufile, const std::string& home,
                     std::string& error) {
  for (std::string_view name : tavlo_login::kSessionVariables) unsetenv(std::string(name).c_str());
  setenv("MENUPROG", default_menuprog().c_str(), 1);
  for (const auto& [name, value] : config.passed) setenv(name.c_str(), value.c_str(), 1);
  setenv("MENUFILE", menufile.c_str(), 1);
  if (config.home_drive) {
    if (home.empty() || home[0] != '/' || home.find_first_of(";=") != std::string::npos) {
      error = "the home folder \"" + home + "\" cannot be mapped onto drive " + config.home_drive + ":";
      return false;
    }
    const char* drives = std::getenv("TAVDRIVES");
    std::string mapped = drives && *drives ? std::string(drives) + ";" : std::string();
    mapped += std::string(1, config.home_drive) + "=" + home;
    setenv("TAVDRIVES", mapped.c_str(), 1);
  }
  dos_names::reset();
  return true;
}

// The editor is a link to TAVEDIT.EXE of the program folder in the user's
// private folder, where the shell looks for it. Everyone but the menu
// administrators loses a link left from earlier, in any spelling.
void give_editor(bool administrator) {
  core::Text dos;
  if (pc::private_temp_dir(dos) != pc::kOk) {
    if (administrator) std::fprintf(stderr, "tavlo-login: no private folder for the menu editor\n");
    return;
  }
  std::string link = std::string(dos.view()) + "\\" + kEditorName;
  while (pc::file_delete(link) == pc::kOk) {
  }
  if (!administrator) return;
  const char* menuprog = std::getenv("MENUPROG");
  std::string editor = std::string(menuprog) + "\\" + kEditorName;
  if (pc::find_first(editor, 0) != pc::kOk) {
    std::fprintf(stderr, "tavlo-login: no %s in %s: the menu editor is not available\n", kEditorName, menuprog);
    return;
  }
  std::string at = dos_names::host_path(dos.view()) + "/" + kEditorName;
  if (symlink(dos_names::host_path(editor).c_str(), at.c_str()) != 0)
    std::fprintf(stderr, "tavlo-login: %s: %s\n", at.c_str(), std::strerror(errno));
}

int start_session(const std::string& config_path) {
  std::string text, error;
  if (!read_config(config_path, text, error)) return refuse(error);
  tavlo_conf::Parsed parsed = tavlo_conf::parse(text);
  if (!parsed.error.empty())
    return refuse(config_path + ":" + std::to_string(parsed.error_line) + ": " + parsed.error);
  tavlo_login::Loaded loaded = tavlo_login::load(parsed.settings);
  if (!loaded.error.empty())
    return refuse(config_path + (loaded.error_line ? ":" + std::to_string(loaded.error_line) : "") + ": " + loaded.error);
  const tavlo_login::Config& config = loaded.config;

  const struct passwd* account = getpwuid(getuid());
  if (!account) return refuse("this user (" + std::to_string(getuid()) + ") has no account entry");
  std::vector<std::string> groups = session_groups();
  const tavlo_login::MenuRule* rule = tavlo_login::menu_for(config.menus, account->pw_name, groups);
  if (!rule) return refuse(config_path + ": MENUS gives " + account->pw_name + " no menu folder");

  if (!set_environment(config, rule->folder, account->pw_dir ? account->pw_dir : "", error)) return refuse(error);
  give_editor(!config.admin_group.empty() &&
              std::find(groups.begin(), groups.end(), config.admin_group) != groups.end());

  std::string player = own_folder() + "/tavloop";
  char* args[] = {player.data(), const_cast<char*>(config.launcher.c_str()), nullptr};
  execv(player.c_str(), args);
  return refuse(player + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  std::string config = kDefaultConfig;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (host_about::answer(arg, kAbout)) return 0;
    if (arg == "-c") return refuse("this account starts the menu only; it runs no commands");
    if (arg == "--config" && i + 1 < argc) {
      config = argv[++i];
      continue;
    }
    std::fprintf(stderr, "tavlo-login: unknown argument %s\n", argv[i]);
    usage(stderr);
    return kBadCommand;
  }
  return start_session(config);
}

/*
 * Collects what a user could reach beyond the menu and prints it line by line, with the exit code
 * taken from whether a finding was made. The parent process first asks sshd for its settings for
 * the user and then picks the user's menu rule. A forked child takes on the user's identity, sets
 * up the session and walks the menus and PATH, so path checks and program searches see that user's
 * rights. The child's findings reach the parent only as its exit status, because the two processes
 * share no Report.
 */
#include "login/audit.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "menu/menufile.h"
#include "platform/host/dos_names.h"
#include "platform/host/path_trust.h"
#include "platform/host/program_search.h"
#include "platform/pc.h"

namespace login {
namespace {

// Programs that give whoever reaches them a command line of their own, and
// so every program the account may run. The system's command interpreter
// is one unless it is given /C, which runs one command and ends.
constexpr std::array<std::string_view, 15> kShells = {"sh",  "bash", "rbash", "dash",  "ash",     "zsh",   "ksh", "mksh",
                                                      "csh", "tcsh", "fish",  "pdksh", "busybox", "yash", "tavcmd"};
// Must also stand in kShells: shell_started looks the name up there first and only then considers
// the kOneCommand exception.
constexpr std::string_view kInterpreter = "tavcmd";
constexpr std::string_view kOneCommand = "/c";

// sshd -T settings that, on, let a user past the menu: what each gives.
struct Forwarding {
  // Written in lower case, as audit_sshd lowers the keys it reads before looking them up.
  std::string_view setting;
  std::string_view off;  // the value that closes it
  std::string_view gives;
};
// A value other than the closing one counts as open, so "allowtcpforwarding local" is reported
// just as "yes" is. A setting that sshd does not print is passed over.
constexpr std::array<Forwarding, 5> kForwarding = {{
    {"allowtcpforwarding", "no", "the user can reach ports of this host and its network"},
    {"allowstreamlocalforwarding", "no", "the user can reach local sockets of this host"},
    {"allowagentforwarding", "no", "the user's key agent is forwarded"},
    {"x11forwarding", "no", "X11 programs can be forwarded"},
    {"permittunnel", "no", "the user can open a network tunnel"},
}};

class Report {
 public:
  void note(const std::string& line) { std::printf("note: %s\n", line.c_str()); }
  // Besides printing, sets the flag that decides the exit code; note() leaves it alone, so a run
  // with notes only ends with 0.
  void finding(const std::string& line) {
    std::printf("%s\n", line.c_str());
    found_ = true;
  }
  bool found() const { return found_; }

 private:
  bool found_ = false;
};

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Strips blanks only, not tabs. The result points into the caller's text, which must outlive it;
// nothing is copied.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The host path of sshd: along PATH, else where Debian installs it; "" when
// it is not installed.
std::string find_sshd() {
  std::string sshd = host::find_host_program("sshd");
  if (sshd.empty() && host::host_executable("/usr/sbin/sshd")) sshd = "/usr/sbin/sshd";
  return sshd;
}

// Runs the program with its arguments, its output and errors into out.
// The exit status, -1 when it could not run.
int run_program(const std::vector<std::string>& argv, std::string& out) {
  // The parent reads until end of file before it waits for the child. Waiting first could hang
  // both, since a child with more output than the pipe holds blocks until somebody reads.
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  std::fflush(stdout);
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    dup2(pipe_ends[1], 1);
    dup2(pipe_ends[1], 2);
    close(pipe_ends[0]);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. The parent then gets 127, which audit_sshd treats like any
    // other failure of sshd.
    _exit(127);
  }
  // The parent must give up its own write end, or read would never report end of file after the
  // child has ended.
  close(pipe_ends[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipe_ends[0], buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status and yields -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What sshd has in force for the user logging in from this host.
void audit_sshd(const struct passwd& account, const std::string& sshd_config, Report& report) {
  std::string sshd = find_sshd();
  if (sshd.empty()) {
    report.note("sshd is not installed: there is no log-in over ssh to check");
    return;
  }
  // With -C, sshd applies the Match blocks that fit this user, host and address, so the settings
  // are those of the user's log-in and not just the global ones.
  std::vector<std::string> argv = {sshd, "-T", "-C",
                                   "user=" + std::string(account.pw_name) + ",host=localhost,addr=127.0.0.1"};
  if (!sshd_config.empty()) argv.insert(argv.end(), {"-f", sshd_config});
  std::string out;
  if (run_program(argv, out) != 0) {
    report.finding("sshd: " + sshd + " -T cannot tell the settings for " + account.pw_name + ": " +
                   out.substr(0, out.find('\n')));
    return;
  }
  // Several values may share one key, as sshd prints one line for each subsystem. Each line is
  // split at its first blank: "subsystem sftp internal-sftp" becomes the key "subsystem" with the
  // value "sftp internal-sftp".
  std::multimap<std::string, std::string> settings;
  std::size_t start = 0;
  while (start < out.size()) {
    // A last line without a newline ends at the end of the text; start then passes out.size() and
    // the loop stops.
    std::size_t end = std::min(out.find('\n', start), out.size());
    std::string_view line(out.data() + start, end - start);
    std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos) settings.emplace(lower(line.substr(0, blank)), std::string(line.substr(blank + 1)));
    start = end + 1;
  }
  auto value = [&](const std::string& name) {
    auto at = settings.find(name);
    return at == settings.end() ? std::string() : lower(at->second);
  };
  // DisableForwarding overrides the separate forwarding settings, so with "yes" none of them is
  // worth a line.
  if (value("disableforwarding") != "yes")
    for (const Forwarding& f : kForwarding) {
      std::string v = value(std::string(f.setting));
      if (!v.empty() && v != f.off) report.finding("sshd: " + std::string(f.setting) + " " + v + ": " + std::string(f.gives));
    }
  if (value("permittty") == "no") report.finding("sshd: permittty no: the session gets no terminal for the menu");
  for (auto [at, end] = settings.equal_range("subsystem"); at != end; ++at)
    report.finding("sshd: subsystem " + at->second + ": a file transfer or other program without the menu");
  std::string force = value("forcecommand");
  if (force.empty() || force == "none")
    report.finding(std::string("sshd: no forcecommand: a command given to ssh goes to the log-in shell ") +
                   account.pw_shell);
  else
    report.note("sshd: forcecommand " + settings.find("forcecommand")->second);
}

// The shell table's name a command starts, "" when it starts none.
std::string shell_started(std::string_view command) {
  // Only the first word names the program; its folder is cut off at the last slash of either kind
  // and case is ignored, so "/bin/BASH -l" gives "bash". An empty command matches no table entry.
  std::string_view word = command.substr(0, command.find(' '));
  std::size_t slash = word.find_last_of("/\\");
  std::string name = lower(host::name_stem(slash == std::string_view::npos ? word : word.substr(slash + 1)));
  if (std::find(kShells.begin(), kShells.end(), name) == kShells.end()) return {};
  if (name == kInterpreter) {
    std::string rest = lower(command.substr(word.size()));
    // The switch counts only as a word of its own: in " /c dir" it is found at 1, with a blank
    // before and after it, and the command is no shell. In " /cx" the character after it is an x,
    // so the search goes on and the interpreter is reported.
    for (std::size_t at = rest.find(kOneCommand); at != std::string::npos; at = rest.find(kOneCommand, at + 1))
      if (at > 0 && rest[at - 1] == ' ' && (at + kOneCommand.size() == rest.size() || rest[at + kOneCommand.size()] == ' '))
        return {};
  }
  return name;
}

void audit_entry(const std::string& where, const menu::MenuItem& item, bool locked, Report& report) {
  std::string_view location = trimmed(item.field_view(menu::kLocation));
  std::string_view command = trimmed(item.field_view(menu::kCommand));
  std::string folder = host::host_path(location);
  if (folder.empty()) {
    report.note(where + ": its location " + std::string(location) + " is on no drive");
    return;
  }
  // Judged before the folder is entered, so a shell is reported even when the location turns out
  // to be unusable.
  std::string shell = shell_started(command);
  if (!shell.empty()) report.finding(where + ": starts the command shell " + shell + " (" + std::string(command) + ")");
  // Drives count from 0 for A, so "c:\data" selects drive 2. The entry's folder is made current
  // before find_program runs, because an unlocked session looks in the current folder first.
  if (location.size() >= 2 && location[1] == ':') pc::select_drive(std::toupper(static_cast<unsigned char>(location[0])) - 'A');
  if (pc::change_dir(location) != pc::kOk) {
    report.note(where + ": its location " + std::string(location) + " cannot be entered");
    return;
  }
  std::string why = host::path_trust::refusal(folder, host::path_trust::Rule::UserCannotReplace);
  if (!why.empty()) report.finding(where + ": the user can change its folder: " + why);
  std::string_view word = command.substr(0, command.find(' '));
  host::Found found =
      host::find_program(word, locked ? host::Search::Locked : host::Search::Open);
  // A command the search does not find has no file to judge and gives no line.
  if (found.kind == host::Found::None) return;
  why = host::path_trust::refusal(found.host_path, host::path_trust::Rule::UserCannotReplace);
  if (!why.empty()) report.finding(where + ": the user can change the program it runs: " + why);
}

// Every menu the top menu of the folder leads to, as the menu module reads it.
void audit_menus(const std::string& folder, bool locked, Report& report) {
  core::Text key, error;
  if (!menu::ScrambleKey(key, error)) {
    report.finding("menus: " + std::string(error.view()));
    return;
  }
  std::vector<std::string> queue = {std::string(menu::kTopMenuFile)};
  std::set<std::string> seen;
  while (!queue.empty()) {
    std::string name = queue.back();
    queue.pop_back();
    // Menus may lead back to each other or be named twice. Names are compared in lower case and
    // each is read once, which is what ends the walk.
    if (!seen.insert(lower(name)).second) continue;
    std::string dos = host::dos_path(folder + "/" + name);
    menu::MenuTable table;
    int16_t status = menu::ReadMenuFile(dos, table, key.view());
    if (status != pc::kOk) {
      // An unreadable menu is a note, not a finding, and the remaining menus are still read.
      report.note(name + " cannot be read by the user (" + std::string(menu::ReadFailure(dos, status)) + ")");
      continue;
    }
    for (int slot = 0; slot < menu::kSlots; ++slot) {
      const menu::MenuItem& item = table.items[slot];
      if (item.is_empty()) continue;
      if (item.is_submenu()) {
        queue.emplace_back(trimmed(item.field_view(menu::kCommand)));
        continue;
      }
      // Slots become the letters shown in the report: slot 0 is A, slot 2 is C.
      std::string where = name + " " + static_cast<char>('A' + slot) + " (\"" +
                          std::string(trimmed(item.field_view(menu::kText))) + "\")";
      audit_entry(where, item, locked, report);
    }
  }
}

void audit_path(Report& report) {
  for (const std::string& folder : host::path_folders()) {
    std::string why = host::path_trust::refusal(folder, host::path_trust::Rule::UserCannotReplace);
    if (!why.empty()) report.finding("PATH: the user can change the folder " + folder + ": " + why);
  }
}

// The menus and PATH, judged by a child that runs as the user: the program
// search passes over what the user could replace, and the trust rule asks
// about the user, as they do in the user's session. True when it found
// something.
bool audit_as_user(const login::MenuRule& rule, const struct passwd& account, const std::vector<gid_t>& groups,
                   const SessionSetup& setup, Report& report) {
  // Empties the buffer before the fork. The child flushes its copy of stdout at its end, so text
  // still waiting here would be printed twice.
  std::fflush(stdout);
  pid_t child = fork();
  if (child < 0) {
    report.finding(std::string("the menus cannot be checked: ") + std::strerror(errno));
    return true;
  }
  if (child == 0) {
    Report mine;
    // The order matters: once setuid has given up root, the process may no longer set its groups.
    // If any of the three calls fails, no menu is read under the wrong identity.
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(account.pw_gid) != 0 || setuid(account.pw_uid) != 0) {
      mine.finding(std::string("the menus cannot be checked as ") + account.pw_name + ": " + std::strerror(errno));
    } else if (std::string error; !setup(rule, &error)) {
      mine.finding("session: tavlo-login refuses it: " + error);
    } else {
      audit_menus(rule.folder, rule.locked, mine);
      audit_path(mine);
    }
    std::fflush(stdout);
    // _exit does not flush stdio, hence the fflush before it. The code carries mine.found() to the
    // parent.
    _exit(mine.found() ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child that was killed counts as a finding, so an audit cut short does not end with exit code
  // 0.
  return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

std::vector<gid_t> groups_of(const struct passwd& account) {
  int count = 32;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  // When the room is too small, getgrouplist fails and puts the number needed into count: with 40
  // groups the first call asks for 40 and the second succeeds. The last resize cuts unused places
  // off.
  while (getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0)
    groups.resize(static_cast<std::size_t>(count));
  groups.resize(static_cast<std::size_t>(count));
  return groups;
}

}  // namespace

int run(const login::Config& config, const struct passwd& account, const std::string& sshd_config,
        const SessionSetup& setup) {
  Report report;
  audit_sshd(account, sshd_config, report);
  // The user's groups come from the account database, not from this process, which runs with
  // root's. An id without a group entry has no name to match in MENUS and is left out.
  std::vector<gid_t> groups = groups_of(account);
  std::vector<std::string> names;
  for (gid_t id : groups)
    if (const struct group* g = getgrgid(id)) names.emplace_back(g->gr_name);
  const login::MenuRule* rule = login::menu_for(config.menus, account.pw_name, names);
  if (!rule) {
    report.note(std::string("MENUS gives ") + account.pw_name + " no menu folder: tavlo-login starts no session");
    return report.found() ? 1 : 0;
  }
  report.note("menus " + rule->folder + " (MENUS line " + std::to_string(rule->line) + "), launcher " + config.launcher);
  if (rule->locked)
    report.note("the session is locked");
  else
    report.finding("session: not locked (LOCKED=no): it runs programs the user can change, and looks for a "
                   "program in the current folder first");
  // Runs even when there are findings already, so that the report is complete; either side's
  // findings make the exit code 1.
  bool found_as_user = audit_as_user(*rule, account, groups, setup, report);
  return report.found() || found_as_user ? 1 : 0;
}

}  // namespace login

/*
 * Runs a command-line program inside a private folder and hands back its exit code and screen
 * text. Paths given to a Sandbox are relative to its root, and host() turns them into real ones
 * for the other methods. run_tavcmd() passes input and output through files in that folder, so two
 * runs in one sandbox must not overlap. Scripts from standin_script() append to the sandbox's log,
 * which log_lines() reads afterwards.
 */
#include "sandbox.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cmd_test {

Sandbox::Sandbox() : folder_("tavcmd-test") {
  if (!folder_.made()) throw std::runtime_error("mkdtemp failed");
  // Scripts log their folder with pwd -P, which resolves links, so the root must be resolved too
  // for the two to compare equal.
  root_ = std::filesystem::canonical(folder_.path()).string();
}

std::string Sandbox::host(const std::string& rel) const { return rel.empty() ? root_ : root_ + "/" + rel; }

std::string Sandbox::dos(const std::string& rel) const {
  std::string path = "C:" + host(rel);
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void Sandbox::write(const std::string& rel, const std::string& content, bool executable) const {
  std::filesystem::create_directories(std::filesystem::path(host(rel)).parent_path());
  std::ofstream(host(rel), std::ios::binary) << content;
  if (executable) ::chmod(host(rel).c_str(), 0755);
}

void Sandbox::make_dir(const std::string& rel) const { std::filesystem::create_directories(host(rel)); }

bool Sandbox::exists(const std::string& rel) const { return std::filesystem::exists(host(rel)); }

std::string Sandbox::read(const std::string& rel) const {
  std::ifstream in(host(rel), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Called as WP with arguments A and B in /tmp/x, the script logs "WP|/tmp/x|A|B". The name stands
// inside single quotes, so it must contain none.
std::string standin_script(const std::string& name, const std::string& extra) {
  return "#!/bin/sh\n"
         "{ printf '%s|%s' '" + name + "' \"$(pwd -P)\"; for a in \"$@\"; do printf '|%s' \"$a\"; done; printf '\\n'; } >> \"$LOG\"\n" +
         extra + "\nexit ${EXITCODE:-0}\n";
}

static std::string screen_form(const std::string& raw) {
  std::string out;
  const std::string cls = "\x1b[H\x1b[2J";
  for (std::size_t i = 0; i < raw.size();) {
    if (raw.compare(i, cls.size(), cls) == 0) {
      out += "[cls]";
      i += cls.size();
    } else if (raw.compare(i, 2, "\r\n") == 0) {
      out += '\n';
      i += 2;
    } else {
      out += raw[i++];
    }
  }
  return out;
}

Result run_tavcmd(const Sandbox& box, const std::vector<std::string>& args, const Env& env,
                  const std::string& stdin_text, const Caller& caller) {
  std::string in_path = box.host(".stdin");
  std::string out_path = box.host(".stdout");
  std::ofstream(in_path, std::ios::binary) << stdin_text;

  std::vector<std::string> argv_text = {"timeout", "-k", "5", "30"};
  // The last "sh" becomes $0; the program and its arguments then start at $1, which is what "$@"
  // expands to.
  if (!caller.wrapper.empty()) argv_text.insert(argv_text.end(), {"/bin/sh", "-c", caller.wrapper + "\"$@\"", "sh"});
  argv_text.push_back(caller.program.empty() ? TAVCMD_PATH : caller.program);
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<std::string> env_text = {"LOG=" + box.host("log")};
  bool path_given = false;
  for (const auto& [name, value] : env) {
    path_given |= name == "PATH";
    env_text.push_back(name + "=" + value);
  }
  if (!path_given) env_text.push_back("PATH=/usr/bin:/bin");
  std::string folder = caller.folder.empty() ? box.root() : caller.folder;

  std::vector<char*> argv, envp;
  // The pointers lead into the strings' own buffers, so argv_text and env_text must not change
  // from here until execve.
  for (std::string& s : argv_text) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (std::string& s : env_text) envp.push_back(s.data());
  envp.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(in_path.c_str(), O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // Groups go first and the user last, since giving up root takes away the right to change
    // groups. The files are already open, so the new user needs no access to them.
    if (caller.as_other_user && (::setgroups(0, nullptr) != 0 || ::setgid(caller.gid) != 0 || ::setuid(caller.uid) != 0))
      ::_exit(125);
    ::execve("/usr/bin/timeout", argv.data(), envp.data());
    ::_exit(127);
  }
  Result result;
  int status = 0;
  // The code stays -1 when fork fails or a signal ends the child.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.code = WEXITSTATUS(status);
  result.out = screen_form(box.read(".stdout"));
  std::filesystem::remove(in_path);
  std::filesystem::remove(out_path);
  return result;
}

// Runs append to the same log, so lines of earlier runs in this sandbox come first; without a log
// the result is empty.
std::vector<std::string> log_lines(const Sandbox& box) {
  std::vector<std::string> lines;
  std::stringstream s(box.read("log"));
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

}  // namespace cmd_test

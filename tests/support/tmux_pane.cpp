#include "tests/support/tmux_pane.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

Shell run(const std::string& command) {
  Shell result{-1, {}};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return result;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) result.output.append(buf, n);
  int status = pclose(p);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out.push_back(c);
    }
  }
  return out + "'";
}

std::string build_bin(const std::string& name) { return std::string(TAVLO_BIN_DIR) + "/" + name; }

namespace {

// Process ids come round again (often within minutes on a busy machine), and
// a server left by a test that was killed outlives it by up to two minutes:
// the nonce keeps a new pane off such a server.
std::string nonce() {
  std::random_device device;
  std::mt19937_64 bits(device() ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
  return text;
}

constexpr const char* kSession = "tavlo";

}  // namespace

TmuxPane::TmuxPane(const std::string& name)
    : socket_("tavlo-" + name + "-" + std::to_string(getpid()) + "-" + nonce().substr(0, 8)) {
  setenv("LANG", "C.UTF-8", 1);
}

TmuxPane::~TmuxPane() { run(tmux("kill-server") + " 2>/dev/null"); }

std::string TmuxPane::tmux(const std::string& args) const {
  return "timeout 10 tmux -L " + socket_ + " -f /dev/null " + args;
}

std::string TmuxPane::target(const std::string& command) const { return tmux(command + " -t =" + kSession + ":"); }

bool TmuxPane::start(const std::string& command, const std::string& term, int cols, int rows) {
  std::string pane = "env TERM=" + quoted(term) + " LANG=C.UTF-8 timeout --foreground 120 sh -c " + quoted(command);
  std::string size = " -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " ";
  return run(tmux(std::string("new-session -d -s ") + kSession + size + quoted(pane))).status == 0;
}

void TmuxPane::keys(const std::vector<std::string>& names) {
  std::string args = target("send-keys");
  for (const std::string& k : names) args += " " + quoted(k);
  run(args);
}

void TmuxPane::literal(const std::string& bytes) { run(target("send-keys") + " -l " + quoted(bytes)); }

std::string TmuxPane::screen() { return run(target("capture-pane") + " -p").output; }

std::string TmuxPane::row_with_escapes(int row) {
  std::string r = std::to_string(row - 1);
  std::string line = run(target("capture-pane") + " -p -e -S " + r + " -E " + r).output;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

bool TmuxPane::wait_for(const std::string& text, int ms) {
  return wait_until([&text](const std::string& shown) { return shown.find(text) != std::string::npos; }, ms).has_value();
}

std::optional<std::string> TmuxPane::wait_until(const std::function<bool(const std::string&)>& shows, int ms) {
  for (int waited = 0; waited <= ms; waited += 50) {
    std::string shown = screen();
    if (shows(shown)) return shown;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

std::string TmuxPane::format(const std::string& variable) {
  std::string out = run(target("display-message") + " -p " + quoted(variable)).output;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void TmuxPane::resize(int cols, int rows) {
  run(target("resize-window") + " -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

}  // namespace e2e

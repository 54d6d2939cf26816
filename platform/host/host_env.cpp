// Environment, local date and command tail from the host process.
#include "platform/host/host_env.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace {

constexpr std::size_t kTailMax = 127;

std::string& saved_tail() {
  static std::string tail;
  return tail;
}

std::vector<std::string>& saved_arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

}  // namespace

namespace host {

void set_arguments(int argc, char** argv) {
  std::string& tail = saved_tail();
  tail.clear();
  // With argc 0 both ends are argv itself, so the range is empty and nothing is read past the
  // array.
  saved_arguments().assign(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  for (const std::string& argument : saved_arguments()) {
    tail += ' ';
    tail += argument;
  }
  // Only the joined tail is cut: two arguments of 100 bytes make 202, of which 127 stay, while
  // saved_arguments keeps both whole.
  if (tail.size() > kTailMax) tail.resize(kTailMax);
}

const std::vector<std::string>& arguments() { return saved_arguments(); }

}  // namespace host

namespace pc {

bool env_get(std::string_view name, core::Text& value) {
  value.clear();
  // A null byte would end the name early in c_str() and look up another variable.
  if (name.empty() || name.find('=') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  const char* v = std::getenv(std::string(name).c_str());
  if (!v) return false;
  value.assign(v);
  return true;
}

Date system_date() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  return Date{static_cast<int16_t>(local.tm_year + 1900), static_cast<int16_t>(local.tm_mon + 1),
              static_cast<int16_t>(local.tm_mday)};
}

void command_tail(core::Text& tail) { tail.assign(saved_tail()); }

}  // namespace pc

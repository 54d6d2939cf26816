#include "launcher/runtime/run_program.h"

#include "core/setting_names.h"
#include "launcher/runtime/environment.h"

namespace launcher {
namespace {

constexpr std::string_view kNotFound = "Bad command or file name\r\n";

// A program file that was found, and how it is started.
enum class Kind : uint8_t { None, Direct, Batch };

constexpr bool is_slash(char c) { return c == '\\' || c == '/'; }

constexpr bool has_drive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Appends one name of a path to path (which ends with "\"), working out "."
// and ".."; false when the name and its "\" did not fit.
bool add_part(core::Text& path, std::string_view part, std::size_t root) {
  if (part.empty() || part == ".") return true;
  if (part == "..") {
    if (path.size() > root) {
      path.pop_back();
      while (path.size() > root && path[path.size() - 1] != '\\') path.pop_back();
    }
    return true;
  }
  return path.append(part) && path.push_back('\\');
}

// Appends every name of the "\"- or "/"-separated text to path; false when
// one did not fit.
bool add_parts(core::Text& path, std::string_view text, std::size_t root) {
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && !is_slash(text[end])) ++end;
    if (!add_part(path, text.substr(0, end), root)) return false;
    text.remove_prefix(end < text.size() ? end + 1 : end);
  }
  return true;
}

// Tries base + ".COM", ".EXE", ".BAT", then base alone as a bare program;
// leaves the first that exists in found.
Kind find_program(Services& services, std::string_view base, core::Text& found) {
  static constexpr std::string_view kExtensions[] = {".COM", ".EXE", ".BAT"};
  for (std::string_view ext : kExtensions) {
    found.assign(base);
    if (!found.append(ext)) continue;
    if (services.file_exists(found.view())) return ext == ".BAT" ? Kind::Batch : Kind::Direct;
  }
  found.assign(base);
  return services.bare_program_exists(base) ? Kind::Direct : Kind::None;
}

// Searches the PATH folders for name (up to its first blank or ".").
Kind search_path(Services& services, std::string_view name, core::Text& found) {
  if (has_drive(name)) name.remove_prefix(2);
  std::size_t stem = 0;
  while (stem < name.size() && name[stem] != ' ' && name[stem] != '.') ++stem;
  name = name.substr(0, stem);
  if (name.empty()) return Kind::None;
  core::Text base;
  for (std::size_t index = 0; services.path_folder(index, base); ++index) {
    if (base.empty()) continue;
    if (!is_slash(base[base.size() - 1])) base.push_back('\\');
    if (!base.append(name)) continue;
    Kind kind = find_program(services, base.view(), found);
    if (kind != Kind::None) return kind;
  }
  return Kind::None;
}

}  // namespace

bool full_path(Services& services, std::string_view name, core::Text& path) {
  int drive = services.current_drive();
  if (has_drive(name)) {
    drive = core::upper(name[0]) - 'A';
    services.select_drive(drive);
    name.remove_prefix(2);
  }
  path.clear();
  path.push_back(static_cast<char>('A' + drive));
  path.append(":\\");
  constexpr std::size_t kRoot = 3;
  if (name.empty() || !is_slash(name.front())) {
    core::Text current;
    services.current_dir(drive, current);
    if (!add_parts(path, current.view(), kRoot)) return false;
  }
  // A path cut short would name another file.
  if (!add_parts(path, name, kRoot)) return false;
  bool names_folder = name.empty() || is_slash(name.back());
  if (path.size() > kRoot && !names_folder) path.pop_back();
  return true;
}

std::size_t extension_place(std::string_view path) {
  std::size_t window = path.size() > 4 ? path.size() - 4 : 0;
  for (std::size_t i = path.size(); i > window; --i) {
    char c = path[i - 1];
    if (c == '\\' || c == ':') break;
    if (c == '.') return i - 1;
  }
  return path.size();
}

Started run_interpreter(Services& services, std::string_view args) {
  std::string_view comspec;
  if (!find_variable(services, core::setting::kComSpec, comspec)) comspec = {};
  return services.run_interpreter(comspec, args);
}

RunOutcome run_program(Services& services, std::string_view name, std::string_view args, ExpandState& state) {
  core::Text path;
  core::Text found;
  Kind kind = Kind::None;
  if (full_path(services, name, path)) kind = find_program(services, path.view().substr(0, extension_place(path.view())), found);
  bool has_backslash = false;
  for (char c : name) has_backslash |= is_slash(c);
  if (kind == Kind::None && !has_backslash) kind = search_path(services, name, found);
  if (kind == Kind::None) {
    services.write_output(kNotFound);
    return RunOutcome::NotRun;
  }
  if (!services.program_may_run(name, found.view())) return RunOutcome::Refused;

  // The argument characters without the closing CR.
  std::string_view chars = args.empty() ? args : args.substr(0, args.size() - 1);
  Started started = Started::Failed;
  if (kind == Kind::Direct) {
    uint8_t code = 0;
    started = services.run_direct(found.view(), chars, code);
    if (started == Started::Ran) state.exit_code = code;
  } else {
    core::Text line("/C ");
    line.append(found.view());
    line.push_back(' ');
    // A command line that does not fit would run something else: run nothing.
    if (line.append(chars) && line.size() < core::Text::kMax) started = run_interpreter(services, line.view());
  }
  return started == Started::Ran ? RunOutcome::Ran : RunOutcome::NotRun;
}

}  // namespace launcher

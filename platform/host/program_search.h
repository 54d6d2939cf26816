// The one search for programs on the host, and what a host file is as a
// program. Used by the command interpreter (tavcmd) and the launcher player.
//
// PATH: a program named without a folder is looked for in the folders of
// PATH, in order, separated by ":". Only absolute entries name a folder: an
// empty entry, "." or any other relative one names none (never the current
// folder, which would run whatever lies wherever a program happens to be
// started). PATH unset stands for the fixed list kFallbackPath; PATH set to
// "" names no folder at all.
//
// A DOS name (find_program) is looked for as the launcher does on DOS: by
// DOS path rules through the DOS namespace, as NAME.COM, NAME.EXE and
// NAME.BAT in that order (the name's own extension of up to three
// characters replaced), then as NAME itself; a name without "\", "/" or a
// drive is looked for so in the current folder first and then in each PATH
// folder. A locked session (Search::Locked) never looks in the current
// folder for such a name, and passes over each PATH folder the user could
// replace or write into. Finding says nothing about trust: the caller asks
// path_trust whether what was found may run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr std::string_view kFallbackPath = "/usr/local/bin:/usr/bin:/bin";

// The folders of PATH by the rule above, from this process's environment.
std::vector<std::string> path_folders();

enum class ProgramKind : uint8_t {
  Host,     // a regular file with an execute bit for this user that starts as an ELF executable or a "#!" script
  Dos,      // a DOS program: an MZ header, or a .COM file that is no host executable
  Foreign,  // anything else: no execute bit, contents the host cannot start, no regular file
};

ProgramKind program_kind(const std::string& host_path);  // looks at the file's mode and first bytes
bool host_executable(const std::string& host_path);      // program_kind is Host

// A host program by its host name: a name with "/" as it stands, any other
// the first host executable of that name in the PATH folders; "" when none.
std::string find_host_program(std::string_view name);

struct Found {
  enum Kind : uint8_t { None, Batch, Program } kind = None;
  std::string host_path;  // where the file is on the host
};

enum class Search : uint8_t {
  Open,    // a name without a folder: the current folder, then PATH
  Locked,  // a name without a folder: PATH alone, without the folders the user can replace
};

Found find_program(std::string_view name, Search search);

// The name without an extension of up to three characters in its last part.
std::string_view name_stem(std::string_view name);

}  // namespace host

// Whether a host file may be trusted to run as this user: who, besides
// root, could replace it by changing the file or a folder on its path.
//
// A path is looked at as a chain: the file, then the folder that holds it,
// then that folder's folder, up to "/". Someone can replace the file when
//   - they own the file or a folder of the chain (an owner may change the
//     modes), or
//   - the file is writable for them (its group's write bit with them in the
//     group, or everyone's write bit), or
//   - a folder of the chain is writable for them, and either it is not
//     sticky or they own the entry of the chain in it (a sticky folder lets
//     only the owner of an entry, or of the folder, rename or remove it).
// A symbolic link in a chain counts by its owner alone: its mode bits mean
// nothing. When a link on the path leads elsewhere, the path the file
// really has is a chain of its own and is looked at too.
//
// Only owners, groups and mode bits count: access control lists, file
// capabilities and mount options (read-only, nosuid) are not looked at, so
// an ACL that lets someone else write is not seen.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host::path_trust {

// One place on a path: the name it is shown by and what lstat(2) says of it
// (st_uid, st_gid and st_mode are what count).
struct Step {
  std::string path;
  struct stat st;
};

// The file first, then each folder that holds the step before it; "/" last.
using Chain = std::vector<Step>;

// Whom the rules are about: a user id and every group its processes run with.
struct User {
  uid_t uid;
  std::vector<gid_t> groups;
};

User current_user();  // the effective user and groups of this process

// Pure predicates over a chain: the reason in the system's words, naming
// the file or folder ("/tmp/LS.BAT belongs to user 1001", "/srv/x is
// writable by its group"); "" when nobody of that kind can replace it.
//
// Someone other than root and the user.
std::string others_can_replace(const Chain& chain, const User& user);
// The user (a sticky folder the user can write still keeps the entries the
// user does not own; a folder the user owns keeps nothing).
std::string user_can_replace(const Chain& chain, const User& user);

// The chains of path: as named (made absolute against the current folder;
// each step by lstat), and, when a link on the way leads elsewhere, the
// chain of the real path (realpath(3)) after it. False, with the reason in
// *error (which may be nullptr), when a step cannot be examined.
[[nodiscard]] bool chains_of(const std::string& path, std::vector<Chain>& chains, std::string* error);

// Whose replacing a file is refused.
enum class Rule : uint8_t {
  OthersCannotReplace,     // nobody but root and the user may be able to
  UserCannotReplace,       // the user may not be able to (others are not asked)
  NobodyButRootCanReplace  // neither others nor the user: a locked session
};

// "" when the file at path passes rule for this process's user, along each
// of its chains; otherwise the reason (a step that cannot be examined is a
// reason too). With opened, the file the real path names must be that one
// (same device and inode): a file opened first and checked by path after.
std::string refusal(const std::string& path, Rule rule, const struct stat* opened = nullptr);

// "" when link is a symbolic link and the file it finally names passes rule
// by its real path alone; otherwise the reason. For a link the session made
// in a folder of its own, which the rule would refuse as the user's.
std::string link_target_refusal(const std::string& link, Rule rule);

}  // namespace host::path_trust

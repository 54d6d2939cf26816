// A command run as the root user of a user and mount namespace of its own,
// whose "/" is a memory folder of its own: every top folder of the system is
// bound into it as it is, except the one that holds the test's folder, which
// gets a chain of folders of the namespace's own down to the test's folder,
// bound in under its own path. The user who starts it is root there and owns
// those folders; every other user's file shows as kUnmappedUser's (but for
// the subordinate users it may map, see Users). So a rule
// that looks at each folder up to "/" sees only folders of the user's own on
// the way to the test's folder, without root outside, and root's files show
// as another user's.
//
// The programs the command runs must lie outside the top folder that holds
// the test's folder (the build's under /work, the test's under /tmp).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace test_support {

// The user a user namespace shows for a user it does not map (the kernel's
// overflow user), and the one tests give their files away to.
inline constexpr uid_t kUnmappedUser = 65534;

// Whom such a namespace maps: the user alone, as its root (every other user
// shows as kUnmappedUser's), or also the user's first block of subordinate
// users and groups (/etc/subuid, /etc/subgid, mapped through newuidmap and
// newgidmap) as its users and groups from 1 up, so that its root can give
// files to other users and become them, as root can outside.
enum class Users : uint8_t { TheUserAlone, WithSubordinates };

// The words to put before a command in an sh line so that it runs in such a
// namespace, in the working folder it had; inside holds sh lines (set -e)
// run there first, as the namespace's root, in that folder. Writes the
// script and those lines into folder, the test's own.
std::string private_root(const std::string& folder, const std::string& inside = "",
                         Users users = Users::TheUserAlone);

// The sh line that makes the file or folder at path another user's for the
// commands run after it. Root gives it to owner. Anyone else must run the
// line among the inside lines of a private root, where a file or folder of
// root's stands over it and shows as kUnmappedUser's: /usr/bin/env over a
// file, /usr layered over a folder (its names hide none of the test's).
std::string give_away_line(const std::string& path, uid_t owner = kUnmappedUser);

}  // namespace test_support

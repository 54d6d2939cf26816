#include "tests/support/private_root.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace test_support {
namespace {

// $1: the test's folder, then the command. The memory folder lies in the
// test's folder; chroot lives in sbin, which a user's PATH may lack.
constexpr char kScript[] = R"sh(#!/bin/sh
set -e
folder=$1; shift
new="$folder/private-root.d"
mkdir -p "$new"
mount -t tmpfs -o mode=0755 private-root "$new"
top=${folder#/}; top=${top%%/*}
for entry in /*; do
  name=${entry#/}
  [ "$name" = "$top" ] && continue
  if [ -L "$entry" ]; then ln -s "$(readlink "$entry")" "$new/$name"
  elif [ -d "$entry" ]; then mkdir "$new/$name"; mount --rbind "$entry" "$new/$name"
  fi
done
mkdir -p "$new$folder"
mount --bind "$folder" "$new$folder"
chroot=$(PATH=$PATH:/usr/sbin:/sbin command -v chroot)
exec "$chroot" "$new" /bin/sh -ec 'cd "$1"; . "$2"; cd "$1"; shift 2; exec "$@"' private-root "$PWD" "$folder/private-root.inside" "$@"
)sh";

}  // namespace

std::string private_root(const std::string& folder, const std::string& inside, Users users) {
  const std::string script = folder + "/private-root";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << kScript;
  ::chmod(script.c_str(), 0755);
  std::ofstream(folder + "/private-root.inside", std::ios::binary | std::ios::trunc) << inside;
  const char* subordinates = users == Users::WithSubordinates ? "--map-auto " : "";
  return std::string("unshare --user --map-root-user ") + subordinates + "--mount '" + script + "' '" + folder + "' ";
}

std::string give_away_line(const std::string& path, uid_t owner) {
  const std::string quoted = "'" + path + "'";
  if (geteuid() == 0) {
    const std::string user = std::to_string(owner);
    return "chown " + user + ":" + user + " " + quoted;
  }
  return "if [ -d " + quoted + " ]; then mount -t overlay another-user -o 'lowerdir=/usr:" + path + "' " + quoted +
         "; else mount --bind /usr/bin/env " + quoted + "; fi";
}

}  // namespace test_support

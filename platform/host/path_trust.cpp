/*
 * Turns a path into one or two chains of lstat results and walks each from the file up to "/" for
 * a step that would let somebody replace the file. chains_of gathers the steps from the file
 * system; can_replace then judges them by owner and mode bits alone. refusal and
 * link_target_refusal join the two halves for the current user. An empty string means that the
 * rule is met, and a step that cannot be examined gives a reason like any other.
 */
#include "platform/host/path_trust.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/host/failure.h"

namespace host::path_trust {
namespace {

// Whom a predicate asks about.
enum class Who : uint8_t { Others, TheUser };

bool in_group(const User& user, gid_t group) {
  return std::find(user.groups.begin(), user.groups.end(), group) != user.groups.end();
}

bool owns(Who who, const User& user, uid_t owner) {
  // Root never counts among the others. With user.uid 1000, owner 1001 does, while 0 and 1000 do
  // not.
  return who == Who::TheUser ? owner == user.uid : owner != 0 && owner != user.uid;
}

// Writable for them through the group's or everyone's write bit (a link's
// bits mean nothing).
bool writes(Who who, const User& user, const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return false;
  if (st.st_mode & S_IWOTH) return true;
  // For others the group's bit is enough by itself, because the group may have members besides the
  // user; for the user, the group must be one of their own.
  return (st.st_mode & S_IWGRP) && (who == Who::Others || in_group(user, st.st_gid));
}

std::string owner_reason(Who who, const Step& step) {
  return step.path + (who == Who::TheUser ? " belongs to you" : " belongs to user " + std::to_string(step.st.st_uid));
}

std::string write_reason(Who who, const Step& step) {
  if (step.st.st_mode & S_IWOTH) return step.path + " is writable by everyone";
  return step.path + " is writable by its group" + (who == Who::TheUser ? ", which you are in" : "");
}

std::string can_replace(const Chain& chain, const User& user, Who who) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Step& step = chain[i];
    if (owns(who, user, step.st.st_uid)) return owner_reason(who, step);
    if (!writes(who, user, step.st)) continue;
    // The file's own write bit changes it; a folder's replaces the entry in
    // it, unless the folder is sticky and the entry is not theirs.
    bool holds_entry = i > 0 && S_ISDIR(step.st.st_mode);
    // chain[i - 1] is the entry that the folder chain[i] holds, so the file must come first in the
    // chain. A root-owned /tmp with mode 1777 over a root-owned entry is passed over and the walk
    // goes on to "/"; with mode 0777 it gives a reason.
    if (i == 0 || (holds_entry && (!(step.st.st_mode & S_ISVTX) || owns(who, user, chain[i - 1].st.st_uid))))
      return write_reason(who, step);
  }
  return {};
}

std::string chain_refusal(const Chain& chain, const User& user, Rule rule) {
  // Others are asked first, so under NobodyButRootCanReplace their reason is the one given when
  // the user could replace the file too.
  std::string why = rule == Rule::UserCannotReplace ? std::string() : others_can_replace(chain, user);
  if (why.empty() && rule != Rule::OthersCannotReplace) why = user_can_replace(chain, user);
  return why;
}

// The names of an absolute path, without empty ones and ".".
std::vector<std::string> names_of(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    // After the last slash find gives npos, which min turns into the path's end; start then moves
    // past the size and the loop stops.
    std::size_t end = std::min(path.find('/', start), path.size());
    std::string name = path.substr(start, end - start);
    // ".." stays a name: behind a link the text cannot tell which folder it leads to, so that is
    // left to lstat. "/a//./b" gives a and b.
    if (!name.empty() && name != ".") names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

// "/" and the first count names.
std::string joined(const std::vector<std::string>& names, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) path += "/" + names[i];
  return path.empty() ? "/" : path;
}

[[nodiscard]] bool examine(const std::string& path, struct stat& st, std::string* error) {
  return lstat(path.c_str(), &st) == 0 || host::failed(error, path + " cannot be examined: " + std::strerror(errno));
}

[[nodiscard]] bool chain_of(const std::vector<std::string>& names, Chain& chain, std::string* error) {
  // Counts from all names down to none, which joined gives as "/": for /a/b the steps are /a/b, /a
  // and /. The comparison comes before the decrement, so the unsigned count still serves the body
  // as 0 and then ends the loop.
  for (std::size_t count = names.size() + 1; count-- > 0;) {
    Step step{joined(names, count), {}};
    if (!examine(step.path, step.st, error)) return false;
    chain.push_back(std::move(step));
  }
  return true;
}

}  // namespace

User current_user() {
  User user{geteuid(), {}};
  // With size 0 getgroups only tells how many groups there are; the second call fills the list.
  int count = getgroups(0, nullptr);
  user.groups.resize(static_cast<std::size_t>(std::max(count, 0)));
  count = getgroups(static_cast<int>(user.groups.size()), user.groups.data());
  user.groups.resize(static_cast<std::size_t>(std::max(count, 0)));
  // getgroups may leave out the effective group, so it is added here; having it twice does not
  // change what in_group answers.
  user.groups.push_back(getegid());
  return user;
}

std::string others_can_replace(const Chain& chain, const User& user) { return can_replace(chain, user, Who::Others); }

std::string user_can_replace(const Chain& chain, const User& user) { return can_replace(chain, user, Who::TheUser); }

bool chains_of(const std::string& path, std::vector<Chain>& chains, std::string* error) {
  std::string absolute = path;
  if (absolute.empty() || absolute[0] != '/') {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here))
      return host::failed(error, "the current folder cannot be examined: " + std::string(std::strerror(errno)));
    absolute = std::string(here) + "/" + path;
  }
  std::vector<std::string> names = names_of(absolute);
  chains.emplace_back();
  if (!chain_of(names, chains.back(), error)) return false;
  char* real = realpath(absolute.c_str(), nullptr);
  if (!real) return host::failed(error, absolute + " cannot be examined: " + std::strerror(errno));
  std::vector<std::string> real_names = names_of(real);
  std::free(real);
  // Equal names mean that no link led elsewhere, and a second chain would only repeat the first.
  if (real_names == names) return true;
  chains.emplace_back();
  return chain_of(real_names, chains.back(), error);
}

std::string refusal(const std::string& path, Rule rule, const struct stat* opened) {
  std::vector<Chain> chains;
  std::string error;
  if (!chains_of(path, chains, &error)) return error;
  // The last chain is that of the real path, or the only one when both agree. Its first step is
  // therefore not a link, and its device and inode can be compared with those of an opened file.
  const struct stat& real = chains.back().front().st;
  if (opened && (real.st_dev != opened->st_dev || real.st_ino != opened->st_ino))
    return path + " was replaced while it was being checked";
  User user = current_user();
  for (const Chain& chain : chains) {
    std::string why = chain_refusal(chain, user, rule);
    if (!why.empty()) return why;
  }
  return {};
}

std::string link_target_refusal(const std::string& link, Rule rule) {
  struct stat st;
  std::string error;
  if (!examine(link, st, &error)) return error;
  if (!S_ISLNK(st.st_mode)) return link + " is not a symbolic link";
  std::vector<Chain> chains;
  if (!chains_of(link, chains, &error)) return error;
  // A link's own name always differs from its real path, so the last chain starts at the final
  // target and leaves out the link and, unless the target shares it, the link's folder.
  return chain_refusal(chains.back(), current_user(), rule);
}

}  // namespace host::path_trust

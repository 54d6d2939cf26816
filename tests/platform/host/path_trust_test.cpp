// Who could replace a file that runs: the two predicates on made-up chains
// (owners, modes, sticky folders, groups), and the walk over real folders
// as a user whom permission bits stop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/path_trust.h"
#include "tests/platform/host/host_fixture.h"
#include "tests/support/private_root.h"

namespace {

using host::path_trust::Chain;
using host::path_trust::Rule;

// Checks in two ways what the code says about who could swap a file. The parameterised cases turn
// rows of invented owners and modes into a chain through chain_of and compare the exact text of
// both predicates, where an empty text names no one. The walk cases lay out real files and call
// refusal and link_target_refusal on their paths. Giving files away takes root, so the larger walk
// test, if not run as root, starts itself again in a user namespace, and it drops to "nobody" in a
// child before it asks.
constexpr uid_t kUser = 1000;
constexpr uid_t kOther = 1001;
constexpr gid_t kUsersGroup = 100;  // the user is in it
constexpr gid_t kStaffGroup = 50;   // the user is not

struct Place {
  const char* path;
  uid_t owner;
  gid_t group;
  mode_t mode;  // with the file type bits
};

// Keeps the order of the places, which callers give from the file up to "/". Only owner, group and
// mode are filled in; the rest of the stat is zero from the empty braces, and nothing has to exist
// on disk.
Chain chain_of(const std::vector<Place>& places) {
  Chain chain;
  for (const Place& p : places) {
    host::path_trust::Step step{p.path, {}};
    step.st.st_uid = p.owner;
    step.st.st_gid = p.group;
    step.st.st_mode = p.mode;
    chain.push_back(step);
  }
  return chain;
}

// The invented modes carry their type bits because the answer depends on them: 0777 on a link is
// passed over, while 0777 on a folder that is not sticky is reported.
constexpr mode_t kFile = S_IFREG, kDir = S_IFDIR, kLink = S_IFLNK;
constexpr Place kRootDir = {"/", 0, 0, kDir | 0755};
constexpr Place kSrv = {"/srv", 0, 0, kDir | 0755};

struct TrustCase {
  const char* what;
  std::vector<Place> places;  // the file first, "/" last
  const char* others;         // what others_can_replace says
  const char* user;           // what user_can_replace says
};

void PrintTo(const TrustCase& c, std::ostream* os) { *os << c.what; }

class PlatformTrust : public ::testing::TestWithParam<TrustCase> {};

TEST_P(PlatformTrust, SaysWhoCanReplaceTheFileAndWhy) {
  const TrustCase& c = GetParam();
  host::path_trust::User user{kUser, {kUser, kUsersGroup}};
  Chain chain = chain_of(c.places);
  EXPECT_EQ(host::path_trust::others_can_replace(chain, user), c.others);
  EXPECT_EQ(host::path_trust::user_can_replace(chain, user), c.user);
}

// The sticky bit decides several rows: in such a folder only an entry's owner, the folder's owner
// or root can rename or remove it. So root's /tmp/x under 01777 gives two empty texts, while
// root's /srv/open/x under 0777 is reported for its folder. A group's write bit always counts for
// others_can_replace, but for user_can_replace only if the user is in the group.
INSTANTIATE_TEST_SUITE_P(
    Chains, PlatformTrust,
    ::testing::Values(
        TrustCase{"root's file in root's folders",
                  {{"/srv/x", 0, 0, kFile | 0755}, kSrv, kRootDir}, "", ""},
        TrustCase{"the user's own file",
                  {{"/srv/x", kUser, kUser, kFile | 0755}, kSrv, kRootDir}, "", "/srv/x belongs to you"},
        TrustCase{"another user's file",
                  {{"/tmp/LS.BAT", kOther, kOther, kFile | 0644}, {"/tmp", 0, 0, kDir | 01777}, kRootDir},
                  "/tmp/LS.BAT belongs to user 1001", ""},
        TrustCase{"writable by a group the user is in",
                  {{"/srv/x", 0, kUsersGroup, kFile | 0775}, kSrv, kRootDir},
                  "/srv/x is writable by its group", "/srv/x is writable by its group, which you are in"},
        TrustCase{"writable by a group the user is not in",
                  {{"/srv/x", 0, kStaffGroup, kFile | 0775}, kSrv, kRootDir}, "/srv/x is writable by its group", ""},
        TrustCase{"writable by everyone",
                  {{"/srv/x", 0, 0, kFile | 0757}, kSrv, kRootDir}, "/srv/x is writable by everyone",
                  "/srv/x is writable by everyone"},
        TrustCase{"root's file in a sticky folder everyone can write",
                  {{"/tmp/x", 0, 0, kFile | 0755}, {"/tmp", 0, 0, kDir | 01777}, kRootDir}, "", ""},
        TrustCase{"the user's file in a sticky folder everyone can write",
                  {{"/tmp/x", kUser, kUser, kFile | 0755}, {"/tmp", 0, 0, kDir | 01777}, kRootDir}, "",
                  "/tmp/x belongs to you"},
        TrustCase{"a folder everyone can write, not sticky",
                  {{"/srv/open/x", 0, 0, kFile | 0755}, {"/srv/open", 0, 0, kDir | 0777}, kSrv, kRootDir},
                  "/srv/open is writable by everyone", "/srv/open is writable by everyone"},
        TrustCase{"a folder the user's group can write",
                  {{"/srv/x/p", 0, 0, kFile | 0755}, {"/srv/x", 0, kUsersGroup, kDir | 0775}, kSrv, kRootDir},
                  "/srv/x is writable by its group", "/srv/x is writable by its group, which you are in"},
        TrustCase{"a sticky folder the user's group can write keeps root's entry",
                  {{"/srv/x/p", 0, 0, kFile | 0755}, {"/srv/x", 0, kUsersGroup, kDir | 01775}, kSrv, kRootDir}, "",
                  ""},
        TrustCase{"a sticky folder the user's group can write gives the user's own entry to the user",
                  {{"/srv/x/p", kUser, 0, kFile | 0755}, {"/srv/x", 0, kUsersGroup, kDir | 01775}, kSrv, kRootDir}, "",
                  "/srv/x/p belongs to you"},
        TrustCase{"a folder of another user's on the way",
                  {{"/home/bob/p", 0, 0, kFile | 0755}, {"/home/bob", kOther, kOther, kDir | 0755},
                   {"/home", 0, 0, kDir | 0755}, kRootDir},
                  "/home/bob belongs to user 1001", ""},
        TrustCase{"the user's home on the way",
                  {{"/home/u/p", 0, 0, kFile | 0755}, {"/home/u", kUser, kUser, kDir | 0700},
                   {"/home", 0, 0, kDir | 0755}, kRootDir},
                  "", "/home/u belongs to you"},
        TrustCase{"a link counts by its owner, not its bits",
                  {{"/srv/link", 0, 0, kLink | 0777}, kSrv, kRootDir}, "", ""},
        TrustCase{"a root folder everyone can write",
                  {{"/srv/x", 0, 0, kFile | 0755}, kSrv, {"/", 0, 0, kDir | 0777}}, "/ is writable by everyone",
                  "/ is writable by everyone"}));

// With uid 0 as the user, root's ownership is the user's own, so user_can_replace answers where
// the same owners give an empty text for uid 1000. All three places belong to 0, and the answer
// names the file, the first.
TEST(PlatformTrustUser, RootAsTheUserCanReplaceWhatRootOwns) {
  host::path_trust::User root{0, {0}};
  Chain chain = chain_of({{"/usr/bin/pwd", 0, 0, kFile | 0755}, {"/usr/bin", 0, 0, kDir | 0755}, kRootDir});
  EXPECT_EQ(host::path_trust::others_can_replace(chain, root), "");
  EXPECT_EQ(host::path_trust::user_can_replace(chain, root), "/usr/bin/pwd belongs to you");
}

// Real folders, checked as the user "nobody" in a child (root lays them out
// and gives some away), so that the owners are real. Anyone but root runs
// such a test again in its own program, as the root of a private root that
// maps the user's subordinate users, where "nobody" and kStranger are
// users of the namespace's own.
class PlatformTrustWalk : public HostFolder {
 protected:
  static constexpr uid_t kStranger = 4242;
  // The current test, run by this program as the root of such a private
  // root; its output is the failure's message.
  void run_again_as_root() {
    ASSERT_EQ(std::system("unshare --user --map-root-user --map-auto true 2>/dev/null"), 0)
        << "giving files to other users takes root, or a user namespace with subordinate users "
           "(newuidmap and newgidmap, and blocks of ids for this user in /etc/subuid and /etc/subgid)";
    char program[PATH_MAX];
    // readlink writes no terminating zero, so one byte is kept back for it. The check that follows
    // stops a result of -1 from being used as an index.
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    ASSERT_GT(length, 0);
    program[length] = '\0';
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string output = host("output");
    // The filter narrows the second run to the current test; geteuid gives 0 there, so the test
    // does its work instead of starting yet another run. The time limit keeps a hung run from
    // blocking the suite.
    const std::string line = "timeout 60 " +
                             test_support::private_root(root_, "", test_support::Users::WithSubordinates) + "'" +
                             program + "' --gtest_filter=" + test->test_suite_name() + "." + test->name() + " >'" +
                             output + "' 2>&1";
    const int status = std::system(line.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "as the root of a private root:\n" << read_host(output);
  }
  // The owner's number is used for the group as well. The mode is set by chmod because the umask
  // does not reduce it, so 0777 and 01777 arrive whole.
  void place(const std::string& relative, uid_t owner, mode_t mode, bool folder = false) {
    if (folder) make_dir(relative);
    else make_file(relative, "#!/bin/sh\n");
    ASSERT_EQ(::lchown(host(relative).c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(host(relative).c_str(), mode), 0);
  }
};

TEST_F(PlatformTrustWalk, FollowsThePathAsNamedAndTheRealPath) {
  if (geteuid() != 0) return run_again_as_root();
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const uid_t user = nobody->pw_uid;
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  place("sys", 0, 0755, true);
  place("sys/prog", 0, 0755);
  place("open", 0, 0777, true);
  place("open/prog", 0, 0755);
  place("sticky", 0, 01777, true);
  place("sticky/theirs", kStranger, 0755);
  place("sticky/mine", user, 0755);
  place("sticky/roots", 0, 0755);
  place("home", user, 0755, true);
  place("home/prog", 0, 0755);
  // to-open stands in a folder that passes and leads into one that does not; to-sys is the
  // reverse. to-prog has a relative target, which is resolved from the link's own folder, sys.
  ASSERT_EQ(::symlink(host("open/prog").c_str(), host("sys/to-open").c_str()), 0);
  ASSERT_EQ(::symlink(host("sys/prog").c_str(), host("home/to-sys").c_str()), 0);
  ASSERT_EQ(::symlink("prog", host("sys/to-prog").c_str()), 0);

  struct Case {
    const char* relative;
    Rule rule;
    std::string says;  // "@" stands for the test's folder
  };
  // home/prog shows the two rules apart: the file is root's but its folder is the user's, so it
  // passes when only others matter and is refused when nobody but root may replace it.
  const Case cases[] = {
      {"sys/prog", Rule::NobodyButRootCanReplace, ""},
      {"sys/to-prog", Rule::NobodyButRootCanReplace, ""},
      {"open/prog", Rule::OthersCannotReplace, "@/open is writable by everyone"},
      {"sys/to-open", Rule::OthersCannotReplace, "@/open is writable by everyone"},  // by its real path
      {"sticky/roots", Rule::NobodyButRootCanReplace, ""},
      {"sticky/theirs", Rule::OthersCannotReplace, "@/sticky/theirs belongs to user 4242"},
      {"sticky/mine", Rule::OthersCannotReplace, ""},
      {"sticky/mine", Rule::NobodyButRootCanReplace, "@/sticky/mine belongs to you"},
      {"home/prog", Rule::OthersCannotReplace, ""},
      {"home/prog", Rule::NobodyButRootCanReplace, "@/home belongs to you"},
      {"home/to-sys", Rule::NobodyButRootCanReplace, "@/home belongs to you"},  // the link as named
      {"missing", Rule::OthersCannotReplace, "@/missing cannot be examined: No such file or directory"},
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The groups must go first, because after setuid the process may no longer change them. Status
    // 2 keeps a failed change of user apart from a failed check, which gives 1.
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(user) != 0) _exit(2);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.relative);
      std::string says = c.says;
      if (std::size_t at = says.find('@'); at != std::string::npos) says.replace(at, 1, root_);
      EXPECT_EQ(host::path_trust::refusal(host(c.relative), c.rule), says);
    }
    // refusal turns the same link down above because of its folder, home; here only the target
    // sys/prog is judged, root's file in root's folder.
    EXPECT_EQ(host::path_trust::link_target_refusal(host("home/to-sys"), Rule::NobodyButRootCanReplace), "")
        << "the file a link names, by its real path alone";
    EXPECT_EQ(host::path_trust::link_target_refusal(host("home/prog"), Rule::NobodyButRootCanReplace),
              host("home/prog") + " is not a symbolic link");
    // Failures recorded in the child do not reach the parent's copy of the test, so the exit
    // status carries them. _exit also keeps the child from going on into TearDown and the tests
    // after this one.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << (WEXITSTATUS(status) == 2 ? "could not become nobody" : "failed as nobody");
}

// The third argument is the stat of a file looked at earlier. The stat of a agrees with the path
// a; paired with the path b it belongs to a different file, which is reported as a replacement.
TEST_F(PlatformTrustWalk, AFileOpenedFirstMustBeTheOneThePathNames) {
  make_file("a");
  make_file("b");
  struct stat a;
  ASSERT_EQ(::stat(host("a").c_str(), &a), 0);
  ::chmod(root_.c_str(), 0700);
  EXPECT_EQ(host::path_trust::refusal(host("a"), Rule::OthersCannotReplace, &a), "");
  EXPECT_EQ(host::path_trust::refusal(host("b"), Rule::OthersCannotReplace, &a),
            host("b") + " was replaced while it was being checked");
}

}  // namespace

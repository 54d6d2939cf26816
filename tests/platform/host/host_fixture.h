// A private temporary folder as drive C: of the host DOS namespace, with
// small helpers to lay out and read host files.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>
#include <sstream>
#include <string>

#include "platform/host/dos_names.h"
#include "platform/pc.h"
#include "tests/support/temp_folder.h"

// As the superuser, runs body in a child process that gives the folder and
// all in it to the user uid in the group gid and takes those ids; what fails
// in it fails the test.
inline void RunAsUser(const std::string& folder, uid_t uid, gid_t gid, const std::function<void()>& body) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool owned = lchown(folder.c_str(), uid, gid) == 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      owned = owned && lchown(entry.path().c_str(), uid, gid) == 0;
    if (!owned || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal";
  EXPECT_EQ(WEXITSTATUS(status), 0) << (WEXITSTATUS(status) == 2 ? "could not become the user" : "failed as the user");
}

// Runs body as a user whom permission bits stop: as the superuser (CI runs
// as root), as the user "nobody".
inline void RunAsUnprivilegedUser(const std::string& folder, const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "no user nobody to run as";
  RunAsUser(folder, nobody->pw_uid, nobody->pw_gid, body);
}

class HostFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = make_temp();
    host::set_follow_process_dir(false);
    host::clear_drives();
    host::map_drive('C', root_);
    pc::select_drive(2);
  }
  void TearDown() override {
    host::set_private_temp_folder("");
    folders_.clear();
  }

  // A new empty host folder, removed after the test.
  std::string make_temp() {
    folders_.push_back(std::make_unique<test_support::TempFolder>());
    if (!folders_.back()->made()) ADD_FAILURE() << "mkdtemp failed";
    return folders_.back()->path();
  }

  std::string host(const std::string& relative) const { return root_ + "/" + relative; }

  void make_dir(const std::string& relative) { std::filesystem::create_directories(host(relative)); }

  void make_file(const std::string& relative, const std::string& content = "x") {
    std::filesystem::path p = host(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

  std::string read_host(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }

  static unsigned mode_of(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }

  static std::string text(const core::Text& t) { return std::string(t.view()); }

  void as_unprivileged_user(const std::function<void()>& body) { RunAsUnprivilegedUser(root_, body); }
  // As the superuser, body as the user uid (who need not have an account) in the group gid.
  void as_user(uid_t uid, gid_t gid, const std::function<void()>& body) { RunAsUser(root_, uid, gid, body); }

  std::string root_;

 private:
  std::vector<std::unique_ptr<test_support::TempFolder>> folders_;  // root_ first
};

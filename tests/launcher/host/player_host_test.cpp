// The host services' own rules: what runs on this host, which batch
// files may run, and PATH folders as DOS names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "launcher/host/batch_safety.h"
#include "launcher/host/children.h"
#include "launcher/host/host_services.h"
#include "platform/host/dos_names.h"
#include "tests/support/temp_folder.h"

namespace player_test {
namespace {

class PlayerHostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.made());
    root = folder.path();
  }
  std::string file(const std::string& name, const std::string& text, mode_t mode) {
    std::string path = root + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
    return path;
  }
  test_support::TempFolder folder{"player-host"};
  std::string root;
};

TEST_F(PlayerHostFiles, HostExecutablesAreElfOrScriptsWithAnExecuteBit) {
  std::ifstream self("/proc/self/exe", std::ios::binary);
  std::string elf(64, '\0');
  self.read(elf.data(), 64);
  EXPECT_TRUE(launcher_host::host_executable(file("elf", elf, 0755)));
  EXPECT_TRUE(launcher_host::host_executable(file("script", "#!/bin/sh\n", 0755)));
  EXPECT_FALSE(launcher_host::host_executable(file("plain", "#!/bin/sh\n", 0644)));
  EXPECT_FALSE(launcher_host::host_executable(file("dos.exe", "MZ\x90\x00", 0755)));
  EXPECT_FALSE(launcher_host::host_executable(file("text", "echo hi\n", 0755)));
  EXPECT_FALSE(launcher_host::host_executable(file("empty", "", 0755)));
  EXPECT_FALSE(launcher_host::host_executable(root));
  EXPECT_FALSE(launcher_host::host_executable(root + "/missing"));
}

TEST_F(PlayerHostFiles, OnlyTheUsersOwnUnsharedBatchMayRun) {
  chmod(root.c_str(), 0700);
  EXPECT_EQ(launcher_host::batch_refusal(file("ok.bat", "x", 0600)), "");
  EXPECT_EQ(launcher_host::batch_refusal(file("ro.bat", "x", 0400)), "");
  EXPECT_EQ(launcher_host::batch_refusal(file("group.bat", "x", 0620)), "other users may change it");
  EXPECT_EQ(launcher_host::batch_refusal(file("other.bat", "x", 0602)), "other users may change it");
  EXPECT_EQ(launcher_host::batch_refusal(root + "/missing.bat"), "it cannot be examined");
  ASSERT_EQ(symlink((root + "/ok.bat").c_str(), (root + "/link.bat").c_str()), 0);
  EXPECT_EQ(launcher_host::batch_refusal(root + "/link.bat"), "it is not a plain file");
  mkdir((root + "/dir.bat").c_str(), 0700);
  EXPECT_EQ(launcher_host::batch_refusal(root + "/dir.bat"), "it is not a plain file");
}

TEST_F(PlayerHostFiles, TheBatchFolderMustBeClosedToOthersOrSticky) {
  std::string batch = file("b.bat", "x", 0600);
  chmod(root.c_str(), 0777);
  EXPECT_EQ(launcher_host::batch_refusal(batch), "other users may change its folder");
  chmod(root.c_str(), 01777);
  EXPECT_EQ(launcher_host::batch_refusal(batch), "");
}

TEST_F(PlayerHostFiles, ABatchOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  std::string batch = file("b.bat", "x", 0600);
  ASSERT_EQ(chown(batch.c_str(), 65534, 65534), 0);
  EXPECT_EQ(launcher_host::batch_refusal(batch), "it belongs to another user");
}

TEST(PlayerHostPath, HostFoldersOfPathBecomeDosNames) {
  dos_names::reset();
  launcher_host::Terminal terminal;
  launcher_host::LaunchLog log;
  launcher_host::HostServices services(terminal, "tavloop", "", "", "", log);
  core::Text folder;
  services.path_folder("/usr/bin", folder);
  EXPECT_EQ(folder.view(), "C:\\usr\\bin");
  services.path_folder("relative\\dir", folder);
  EXPECT_EQ(folder.view(), "relative\\dir");
}

}  // namespace
}  // namespace player_test

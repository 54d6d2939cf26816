// The host services' own rules: which batch files may run, and PATH
// folders as DOS names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "launcher/host/batch_safety.h"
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

TEST_F(PlayerHostFiles, OnlyTheUsersOwnUnsharedBatchMayRun) {
  chmod(root.c_str(), 0700);
  EXPECT_EQ(launcher::batch_refusal(file("ok.bat", "x", 0600)), "");
  EXPECT_EQ(launcher::batch_refusal(file("ro.bat", "x", 0400)), "");
  EXPECT_EQ(launcher::batch_refusal(file("group.bat", "x", 0620)), "other users may change it");
  EXPECT_EQ(launcher::batch_refusal(file("other.bat", "x", 0602)), "other users may change it");
  EXPECT_EQ(launcher::batch_refusal(root + "/missing.bat"), "it cannot be examined");
  ASSERT_EQ(symlink((root + "/ok.bat").c_str(), (root + "/link.bat").c_str()), 0);
  EXPECT_EQ(launcher::batch_refusal(root + "/link.bat"), "it is not a plain file");
  mkdir((root + "/dir.bat").c_str(), 0700);
  EXPECT_EQ(launcher::batch_refusal(root + "/dir.bat"), "it is not a plain file");
}

TEST_F(PlayerHostFiles, TheBatchFolderMustBeClosedToOthersOrSticky) {
  std::string batch = file("b.bat", "x", 0600);
  chmod(root.c_str(), 0777);
  EXPECT_EQ(launcher::batch_refusal(batch), "other users may change its folder");
  chmod(root.c_str(), 01777);
  EXPECT_EQ(launcher::batch_refusal(batch), "");
}

// As root a batch given to nobody; for any other user one of root's (the
// password file, in a folder only root may change).
TEST_F(PlayerHostFiles, ABatchOfAnotherUserIsRefused) {
  std::string batch = "/etc/passwd";
  if (geteuid() == 0) {
    batch = file("b.bat", "x", 0600);
    ASSERT_EQ(chown(batch.c_str(), 65534, 65534), 0);
  }
  EXPECT_EQ(launcher::batch_refusal(batch), "it belongs to another user");
}

// The host's PATH rule (absolute folders alone) with each folder as a DOS name.
TEST(PlayerHostPath, HostFoldersOfPathBecomeDosNames) {
  host::reset_drives();
  std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", "/usr/bin::relative/dir:/bin", 1);
  launcher::Terminal terminal;
  launcher::LaunchLog log;
  launcher::HostServices services(terminal, "tavloop", "", "", "", log, {});
  ::setenv("PATH", saved.c_str(), 1);
  core::Text folder;
  ASSERT_TRUE(services.path_folder(0, folder));
  EXPECT_EQ(folder.view(), "C:\\usr\\bin");
  ASSERT_TRUE(services.path_folder(1, folder));
  EXPECT_EQ(folder.view(), "C:\\bin");
  EXPECT_FALSE(services.path_folder(2, folder));
}

}  // namespace
}  // namespace player_test

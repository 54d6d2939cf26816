// The folders that settings name: which a DOS command line carries whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/dos_names.h"
#include "platform/host/folder_settings.h"

namespace {

// A folder setting and the words by which the refusal should name the first thing wrong with it.
struct FolderCase {
  const char* folder;
  const char* holds;  // "" when the folder is sound
};

class PlatformFolderSettings : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PlatformFolderSettings, RefusesWhatADosPathCannotHold) {
  const FolderCase& c = GetParam();
  std::string why = host::folder_settings::refusal("MENUTEMP", c.folder);
  if (*c.holds == '\0') {
    EXPECT_EQ(why, "") << c.folder;
    return;
  }
  // rfind from position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(why.rfind("MENUTEMP names the folder \"", 0), 0u) << why;
  // The "; " closes the phrase, so a longer description that merely begins with the same words
  // does not pass.
  EXPECT_NE(why.find(std::string("which holds ") + c.holds + "; "), std::string::npos) << why;
}

// A colon passes only as the second character after a letter: "C:\MENUS" and "d:/apps/wp" are
// sound, "1:\X", "/srv/a:b" and "C:\A:" are not. Bytes above 0x7F pass, as in the UTF-8 name, but
// 0x7F itself counts as a control character. With "[1]" the message names the "[", the first of
// the two brackets.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformFolderSettings,
    ::testing::Values(FolderCase{"/srv/tavlo/temp", ""}, FolderCase{"C:\\MENUS", ""}, FolderCase{"d:/apps/wp", ""},
                      FolderCase{"\\TEMP", ""}, FolderCase{"/home/j\xc3\xbcrgen/.tavlo", ""},
                      FolderCase{"/srv/$tmp$/a-b_c~1", ""}, FolderCase{"/srv/sp x", "a blank"},
                      FolderCase{"/srv/tab\tx", "the control character \\x09"},
                      FolderCase{"/srv/x\x7f", "the control character \\x7F"}, FolderCase{"/a+b", "\"+\""},
                      FolderCase{"/a,b", "\",\""}, FolderCase{"/a;b", "\";\""}, FolderCase{"/a=b", "\"=\""},
                      FolderCase{"/a\"b", "\"\"\""}, FolderCase{"/a*", "\"*\""}, FolderCase{"/a?", "\"?\""},
                      FolderCase{"/a<b", "\"<\""}, FolderCase{"/a>b", "\">\""}, FolderCase{"/a|b", "\"|\""},
                      FolderCase{"/a[1]", "\"[\""}, FolderCase{"/srv/a:b", "\":\""}, FolderCase{"1:\\X", "\":\""},
                      FolderCase{"C:\\A:", "\":\""}));

TEST(PlatformFolderSettingsShown, ControlCharactersNeverReachTheMessageRaw) {
  // The folder holds a terminal sequence that clears the screen; printed raw, it would act on the
  // terminal that shows the message.
  std::string why = host::folder_settings::refusal("MENUPROG", "/x\x1b[2J");
  EXPECT_EQ(why.find('\x1b'), std::string::npos);
  EXPECT_NE(why.find("\"/x\\x1B[2J\""), std::string::npos) << why;
}

// Every variable that names a folder, and each folder TAVDRIVES maps.
TEST(PlatformFolderSettingsEnvironment, EachSettingIsCheckedByName) {
  // Values inherited from the shell would otherwise decide the first check. Unsetting TAVDRIVES is
  // not enough by itself: the mapping changes only when reset_drives reads it again.
  for (const char* name : {"MENUTEMP", "MENUPROG", "MENUFILE", "TAVDRIVES"}) unsetenv(name);
  host::reset_drives();
  EXPECT_EQ(host::folder_settings::refusal_of_settings(), "");
  for (const char* name : {"MENUTEMP", "MENUPROG", "MENUFILE"}) {
    setenv(name, "/srv/sp x", 1);
    EXPECT_EQ(host::folder_settings::refusal_of_settings().rfind(std::string(name) + " names the folder \"/srv/sp x\"", 0), 0u) << name;
    // A sound value goes in before the next name is tried, so only one setting is bad at a time
    // and the message has to name that one.
    setenv(name, "/srv/ok", 1);
  }
  EXPECT_EQ(host::folder_settings::refusal_of_settings(), "");
  // The first pair is sound, so the check has to go on to the second drive.
  setenv("TAVDRIVES", "D=/srv/menus;E=/srv/sp x", 1);
  host::reset_drives();
  EXPECT_EQ(host::folder_settings::refusal_of_settings().rfind("TAVDRIVES names the folder \"/srv/sp x\"", 0), 0u);
  for (const char* name : {"MENUTEMP", "MENUPROG", "MENUFILE", "TAVDRIVES"}) unsetenv(name);
  host::reset_drives();
}

}  // namespace

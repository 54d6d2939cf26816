// Each host program, started with a folder setting that holds a blank,
// ends at once with exit code 1 and a message naming the variable, before
// it looks at its terminal or does its work.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

struct ProgramCase {
  const char* name;     // the name that opens its message
  const char* program;
  // Pasted into the sh line without quotes, so that "check ." arrives as two words.
  const char* args;
};

class E2ESettings : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(E2ESettings, AFolderWithABlankIsRefusedAtStart) {
  const ProgramCase& c = GetParam();
  const test_support::TempFolder folder("e2e-settings");
  ASSERT_TRUE(folder.made());
  const std::string& root = folder.path();
  for (const char* variable : {"MENUTEMP", "MENUPROG", "MENUFILE", "TAVDRIVES"}) {
    std::string value = std::string(variable) == "TAVDRIVES" ? "D=" + root + "/sp x" : root + "/sp x";
    std::string command = "cd '" + root + "' && env -u MENUTEMP -u MENUPROG -u MENUFILE -u TAVDRIVES " + variable + "='" + value +
                          "' timeout 20 '" + c.program + "' " + c.args + " </dev/null >out 2>err";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.name << " " << variable;
    std::ifstream err(root + "/err");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind(std::string(c.name) + ": " + variable + " names the folder \"" + root + "/sp x\", which holds a blank", 0), 0u)
        << text;
    std::ifstream out(root + "/out");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>()), "") << c.name;
  }
}

// Every program declared with SETTINGS, as the build lists them.
const ProgramCase kPrograms[] = {
#include "settings_programs.inc"
};

INSTANTIATE_TEST_SUITE_P(Programs, E2ESettings, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace

// ExpandText: references to parameters, the exit code and the environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/runtime/expand.h"
#include "tests/launcher/runtime/fake_services.h"

namespace player_test {
namespace {

struct ExpandCase {
  const char* what;
  std::string text;
  std::vector<std::string> environment;
  std::string expected;
  uint8_t exit_code = 0;
  uint8_t shift = 0;
};

class PlayerExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(PlayerExpand, GivesTheText) {
  const ExpandCase& c = GetParam();
  FakeServices f;
  f.environment = c.environment;
  f.program = "C:\\MENU\\TAVLOOP.COM";
  f.tail = " one,two\tthree  four;x";
  core::Text out;
  launcher::expand_text(c.text, f, {c.exit_code, c.shift}, out);
  EXPECT_EQ(std::string(out.view()), c.expected) << c.what;
}

const std::string kLong(200, 'v');

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerExpand,
    ::testing::Values(
        ExpandCase{"small letters find the capital name", "%menutemp%\\$$menu$$.bat", {"MENUTEMP=C:\\TMP"}, "C:\\TMP\\$$menu$$.bat"},
        ExpandCase{"an unset variable gives nothing", "%MENUTEMP%\\$$menu$$.bat", {"PATH=C:\\DOS"}, "\\$$menu$$.bat"},
        ExpandCase{"an empty value counts as not found", "%E%x", {"E="}, "x"},
        ExpandCase{"a value of control characters only counts as not found", "[%E%]", {"E=\t\x01"}, "[]"},
        ExpandCase{"leading control characters of a value are skipped", "%E%", {"E=\t\x01val ue"}, "val ue"},
        ExpandCase{"the name must match exactly", "%MENUTEMP%", {"MENUTEMPX=no", "menutemp=low", "MENUTEMP=yes"}, "yes"},
        ExpandCase{"the first matching entry wins", "%A%", {"A=first", "A=second"}, "first"},
        ExpandCase{"%% gives one %", "100%% sure %%A%%", {"A=no"}, "100% sure %A%"},
        ExpandCase{"%? gives the exit code", "code %?.", {}, "code 42.", 42},
        ExpandCase{"%? of zero", "%?", {}, "0"},
        ExpandCase{"%0 is the launcher's own path", "[%0]", {}, "[C:\\MENU\\TAVLOOP.COM]"},
        ExpandCase{"parameters split at blanks, tabs and commas", "%1|%2|%3|%4|%5|%9", {}, "one|two|three|four;x||"},
        ExpandCase{"the shift moves every parameter", "%0|%1|%2", {}, "one|two|three", 0, 1},
        ExpandCase{"a name ended by another character keeps it", "%A-b", {"A=va"}, "va-b"},
        ExpandCase{"a name ended by a blank", "%A b", {"A=va"}, "va b"},
        ExpandCase{"a name ended by a backslash", "%A\\B", {"A=va"}, "va\\B"},
        ExpandCase{"a closing percent sign is dropped", "%A%b", {"A=va"}, "vab"},
        ExpandCase{"dollar signs and underscores belong to names", "%$X_1%.%$X%", {"$X_1=d", "$X=e"}, "d.e"},
        ExpandCase{"digits inside a name", "%A1%", {"A1=z"}, "z"},
        ExpandCase{"a percent sign before a non-name character vanishes", "a%-b", {}, "a-b"},
        ExpandCase{"a percent sign at the end vanishes", "ab%", {}, "ab"},
        ExpandCase{"a value longer than the room is cut at 255", "%L%" + std::string(100, 't'), {"L=" + kLong}, kLong + std::string(55, 't')},
        ExpandCase{"plain text is cut at 255", std::string(300, 'p'), {}, std::string(255, 'p')},
        ExpandCase{"a reference after the cut gives nothing", std::string(255, 'p') + "%A%", {"A=va"}, std::string(255, 'p')}));

TEST(PlayerExpandTail, ParametersEndAtControlCharactersAndCommas) {
  EXPECT_EQ(launcher::tail_parameter(" a,b", 1), "a");
  EXPECT_EQ(launcher::tail_parameter(" a,b", 2), "b");
  EXPECT_EQ(launcher::tail_parameter(" ,, ab\rcd", 1), "ab");
  EXPECT_EQ(launcher::tail_parameter(" ab\rcd", 2), "");
  EXPECT_EQ(launcher::tail_parameter("", 1), "");
}

}  // namespace
}  // namespace player_test

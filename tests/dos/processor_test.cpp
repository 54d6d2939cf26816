// The DOS programs on processors before the 80386 (DOSBox-X emulates them):
// each refuses at once, saying that it needs an 80386, and ends with a
// nonzero exit code before it touches the screen or a file. This also shows
// that the processor the harness sets up is the one that runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dos/emulators.h"

namespace dos_test {
namespace {

TEST(DosProcessor, EveryProgramRefusesAnEarlierProcessorThanThe80386) {
  const char* const programs[] = {"TAVPICK", "TAVSETUP", "TAVEDIT"};
  for (const char* cputype : {"8086", "286"}) {
    SCOPED_TRACE(std::string("cputype=") + cputype);
    DosMachine dos;
    std::vector<std::string> lines = {"set MENUFILE=C:\\", "set MENUTEMP=C:\\"};
    for (const std::string program : programs) {
      dos.copy_in(std::string(DOS_BUILD "/") + program + ".EXE", program + ".EXE");
      lines.insert(lines.end(), {"C:\\" + program + ".EXE > C:\\" + program + ".OUT",
                                 "if errorlevel 1 echo refused> C:\\" + program + ".RC"});
    }
    DosboxSettings settings = kDosboxX.settings;
    settings.cputype = cputype;
    ASSERT_TRUE(dos.run(lines, settings)) << "DOSBox-X did not end by itself:\n" << dos.log();
    for (const std::string program : programs) {
      const std::string said = dos.read(program + ".OUT");
      EXPECT_NE(said.find("80386"), std::string::npos) << program << " said: " << said;
      EXPECT_TRUE(dos.exists(program + ".RC")) << program << " ended with exit code 0";
    }
    for (const char* written : {"MAIN.MNU", "TAVLOOP.COM", "TAVLOOP.TAB", "$$MENU$$.BAT"})
      EXPECT_FALSE(dos.exists(written)) << written;
  }
}

}  // namespace
}  // namespace dos_test

// TAVEDIT.EXE in DOSBox saving into a folder that cannot be written: the
// message names the file and DOS's reason, and the menu stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/dos/shell_fixture.h"
#include "toolkit/keycodes.h"

namespace dos_test {
namespace {

class DosTavedit : public DosShell {};

TEST_F(DosTavedit, SaveIntoAReadOnlyFolderSaysAccessDenied) {
  Menus({{"MAIN.MNU", Menu({{'A', "Word Processing", "WP", "F:\\APPS\\WP"}, {'B', "Spreadsheet", "CALC"}})}});
  const std::filesystem::path read_only = dos_.root() / "cdrom";
  std::filesystem::create_directories(read_only);
  std::filesystem::copy_file(dos_.host("MENUS\\MAIN.MNU"), read_only / "MAIN.MNU");
  const std::string before = dos_.read("MENUS\\MAIN.MNU");
  dos_.copy_in(DOS_BUILD "/TAVEDIT.EXE", "PROG\\TAVEDIT.EXE");

  input_.key({0, tk::scan::kCtrlDown});  // entry A moves down: a change to save
  input_.key({0, tk::scan::F(2)});
  const int message = DosSnap();
  input_.key(keys::of('x'));  // ends the message
  input_.key(keys::kEsc);
  input_.key(keys::of('D'));  // leave, discarding the change
  DosboxSettings settings;
  settings.extra_mounts = {"mount d \"" + read_only.string() + "\" -t cdrom"};
  ASSERT_TRUE(dos_.run({"set MENUFILE=D:\\", "set MENUTEMP=C:\\TEMP", dos_.feed(input_), "C:\\PROG\\TAVEDIT.EXE"},
                       settings))
      << dos_.log();
  const std::string row25 = AsScreen(DosShot(message)).row(25);
  EXPECT_NE(row25.find("Cannot write MAIN.MNU (access denied): the file is as it was"), std::string::npos)
      << row25;
  std::string after;
  {
    std::ifstream in(read_only / "MAIN.MNU", std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace dos_test

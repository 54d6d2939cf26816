// The return-state reader on any bytes as $RETURN$.FIL: the shell starts on
// it beside a small menu set (the top menu and one sub-menu), goes back to
// the parent, opens the highlighted entry and ends.
#include <string>

#include "tests/fuzz/shell_machine.h"

namespace {

void Entry(menu::MenuItem& item, std::string_view text, std::string_view location, std::string_view command) {
  item.text.set(text);
  item.location.set(location);
  item.command.set(command);
  item.pause.set("N");
  item.prompt.set("N");
}

void MenuSet() {
  menu::MenuTable main, tools;
  main.clear();
  Entry(main.items[0], "Tools", "[menu]", "TOOLS.MNU");
  Entry(main.items[1], "Editor", "C:\\", "EDIT");
  main.parent_name.assign("None");
  fuzz::WriteMenu("C:\\MENUS\\MAIN.MNU", main);
  tools.clear();
  Entry(tools.items[0], "Check", "C:\\DOS", "CHKDSK");
  tools.parent_name.assign("MAIN.MNU");
  tools.parent_title.assign("Main Menu");
  fuzz::WriteMenu("C:\\MENUS\\TOOLS.MNU", tools);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FreshInstallation();
  MenuSet();
  fuzz::WriteBytes("C:\\TEMP\\$RETURN$.FIL", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::RunShellWithKeys({fuzz::kEsc, fuzz::kEnter});
  return 0;
}

// ShowHelp: the stored help box between the rising and the falling sweep.
#include "shell/help.h"

#include "menu/images.h"
#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace shell {

void ShowHelp() {
  HidePointer();
  tk::SCRSAVE(state.covered_screen, 0, 1);
  tk::BLEEP();
  tk::ShowImage(menu::HelpBoxImage());
  tk::CLEARLIN(25);
  tk::CENTER(" Press any key to continue ", 25, state.colours.item);
  core::Text key;
  tk::PAUSE(key);
  tk::CLEARLIN(25);
  tk::BLOP();
  tk::SCRREST(state.covered_screen, 0, 1);
  DropPresses();
  ShowPointer();
}

}  // namespace shell

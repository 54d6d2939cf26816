// The shell's four stored screen images, in the packed run format.
#pragma once

#include <cstdint>

namespace menu {

const uint8_t* MenuBackgroundImage(bool mono);  // rows 1 to 24 of the menu screen
const uint8_t* HelpBoxImage();                  // rows 4 to 24, columns 18 to 64
const uint8_t* SaverBoxImage();                 // rows 6 to 12, columns 3 to 23

}  // namespace menu

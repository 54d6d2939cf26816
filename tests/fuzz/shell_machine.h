// The shell's installation on a fresh headless machine, for the fuzz targets
// that run the shell whole: menu files in C:\MENUS (MENUFILE), hand-off
// files in C:\TEMP (MENUTEMP), the system's scramble key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "menu/menufile.h"
#include "platform/pc.h"
#include "toolkit/keycodes.h"

namespace fuzz {

// The keys the targets press.
inline constexpr pc::KeyStroke kEnter{tk::key::kEnter, tk::scan::kEnter};
inline constexpr pc::KeyStroke kEsc{tk::key::kEsc, tk::scan::kEsc};
inline constexpr pc::KeyStroke kDown{0, tk::scan::kDown};
inline constexpr pc::KeyStroke kAltX{0, tk::scan::Alt('X')};

void FreshInstallation();
std::string_view SystemKey();
void WriteBytes(std::string_view dos_name, std::string_view bytes);
void WriteMenu(std::string_view dos_name, const menu::MenuTable& table);

// Runs the shell with the keys from 1 s on, 0.4 s apart, then Alt-X twice
// well after the last of them (the first may only end a message); aborts
// when the shell does not end or ends with another code than 0.
void RunShellWithKeys(std::initializer_list<pc::KeyStroke> keys);

}  // namespace fuzz

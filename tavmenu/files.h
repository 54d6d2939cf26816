// How the menu tool reaches files: host paths turned into DOS names, menu
// files written atomically, raw bytes and folder listings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"
#include "tavmenu/model.h"

namespace tavmenu {

void SetUpNames();                                  // DOS namespace with C: as the host root, whatever TAVDRIVES says
std::string DosName(const std::string& host_path);  // the DOS name of a host file or folder ("" when it has none)
std::string StatusText(int16_t status);             // what a DOS status means, for messages
std::string Join(const std::string& dos_dir, std::string_view file);  // dos_dir + "\" + file

// Writes every menu of the set into the folder as NAME.MNU: first all of them
// under temporary names in the same folder, then each renamed over the old
// file, so a reader sees the old menu or the new one, never part of one.
// False, with the reason in *error (which may be nullptr), when something
// failed; when a temporary file could not be written, no menu file has been
// touched.
[[nodiscard]] bool WriteMenuSet(const MenuSet& set, const std::string& dos_dir, std::string_view key,
                                std::string* error);

// Why a menu file could not be read, for "cannot be read (...)": what
// menu::ReadFailure says of the file at host_path, else the status.
std::string ReadFailure(const std::string& host_path, int16_t status);

// The file as stored, no further than a menu file can reach: the bytes its
// reader may take and an LF after each of its lines. Status of the first
// failure (a file that is not a regular one is refused by the open).
[[nodiscard]] pc::Status ReadBytes(const std::string& dos_name, std::string& bytes);

// Names of the entries of a host folder that end in ".MNU" in any letter
// case, sorted; false when the folder cannot be read.
bool ListMenuFiles(const std::string& host_dir, std::vector<std::string>& files);

}  // namespace tavmenu

namespace tavmenu {

// The lines of a text file as the shell's reader takes them: each up to its
// CR (an LF right after the CR skipped) or a lone LF. last_ended tells
// whether the last line had its line end.
std::vector<std::string> SplitLines(const std::string& bytes, bool& last_ended);

}  // namespace tavmenu

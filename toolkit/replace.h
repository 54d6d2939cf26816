// Files written whole or not at all, for every program that writes a file
// others read (the installer's launcher and script, the menu files): the
// content goes into a temporary file in the same folder, which then takes
// the old file's name in one step, so a reader sees the old file or the new
// one, never part of either, and a failed write leaves the old file as it
// was.
//
// The temporary file comes from pc::file_create_temp: always made new under
// a fresh name, never an existing name or a link planted there, with the
// permission bits of the file it replaces, and deleted by the backend when
// the program is ended from outside.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "platform/pc.h"

namespace tk {

// Writes the content into an open file; a DOS status (0 when all went well).
using ContentWriter = pc::Status (*)(pc::FileHandle file, const void* context);

// Makes a temporary file for final_name, lets write fill it and closes it;
// temp_name is its name then. On a failure nothing of it is left and the
// status of the failure is returned. access applies when there is no
// final_name yet.
[[nodiscard]] pc::Status WriteTempFile(std::string_view final_name, pc::Access access, ContentWriter write, const void* context,
                      core::Text& temp_name);

// WriteTempFile, then the temporary file renamed over final_name. On any
// failure the temporary file is gone and final_name is as it was.
[[nodiscard]] pc::Status ReplaceFile(std::string_view final_name, pc::Access access, ContentWriter write, const void* context);

}  // namespace tk

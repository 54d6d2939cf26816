// Replacing a file through a temporary file beside it.
#include "toolkit/replace.h"

namespace tk {

pc::Status WriteTempFile(std::string_view final_name, pc::Access access, ContentWriter write, const void* context,
                      core::Text& temp_name) {
  pc::FileHandle file = -1;
  pc::Status status = pc::file_create_temp(final_name, access, file, temp_name);
  if (status != pc::kOk) return status;
  status = write(file, context);
  pc::Status closed = pc::file_close(file);
  if (status == pc::kOk) status = closed;
  if (status != pc::kOk) static_cast<void>(pc::file_delete(temp_name.view()));  // the failure to report is status
  return status;
}

pc::Status ReplaceFile(std::string_view final_name, pc::Access access, ContentWriter write, const void* context) {
  core::Text temp_name;
  pc::Status status = WriteTempFile(final_name, access, write, context, temp_name);
  if (status != pc::kOk) return status;
  status = pc::file_rename(temp_name.view(), final_name);
  if (status != pc::kOk) static_cast<void>(pc::file_delete(temp_name.view()));  // the failure to report is status
  return status;
}

}  // namespace tk

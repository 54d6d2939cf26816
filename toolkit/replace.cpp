// Replacing a file through a temporary file beside it.
#include "toolkit/replace.h"

namespace tk {

int16_t WriteTempFile(std::string_view final_name, pc::Access access, ContentWriter write, const void* context,
                      core::Text& temp_name) {
  pc::FileHandle file = -1;
  int16_t status = pc::file_create_temp(final_name, access, file, temp_name);
  if (status != pc::kOk) return status;
  status = write(file, context);
  // The handle is closed even when the write failed, before the file is deleted by name. A close
  // error is returned only if the write succeeded, so the first failure is the one reported.
  int16_t closed = pc::file_close(file);
  if (status == pc::kOk) status = closed;
  if (status != pc::kOk) pc::file_delete(temp_name.view());
  return status;
}

int16_t ReplaceFile(std::string_view final_name, pc::Access access, ContentWriter write, const void* context) {
  core::Text temp_name;
  int16_t status = WriteTempFile(final_name, access, write, context, temp_name);
  if (status != pc::kOk) return status;
  status = pc::file_rename(temp_name.view(), final_name);
  // WriteTempFile cleans up after its own failures; here the file was complete and still has its
  // temporary name.
  if (status != pc::kOk) pc::file_delete(temp_name.view());
  return status;
}

}  // namespace tk

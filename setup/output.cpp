#include "setup/output.h"

namespace setup {

int16_t replace_file(std::string_view final_name, std::string_view temp_name, ContentWriter write,
                     const void* context) {
  pc::FileHandle file = -1;
  int16_t status = pc::file_create(temp_name, pc::Access::Shared, file);
  if (status != 0) return status;
  status = write(file, context);
  int16_t closed = pc::file_close(file);
  if (status == 0) status = closed;
  if (status == 0) status = pc::file_rename(temp_name, final_name);
  if (status != 0) pc::file_delete(temp_name);
  return status;
}

std::string_view failure_message(int16_t status) {
  return status == pc::kWriteFault ? std::string_view("Disk full") : std::string_view("Path/File access error");
}

}  // namespace setup

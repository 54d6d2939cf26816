// FILEXST: "Y" when the file opens for reading (shared), else "N".
#include "platform/pc.h"
#include "toolkit/helpers.h"

namespace tk {

void FILEXST(std::string_view name, core::Text& answer) {
  answer.clear();
  std::size_t end = name.find('\0');
  if (end != std::string_view::npos) name = name.substr(0, end);
  if (name.size() > 79) name = name.substr(0, 79);
  pc::FileHandle handle;
  if (!name.empty() && pc::file_open_read(name, handle) == pc::kOk) {
    static_cast<void>(pc::file_close(handle));  // only opened
    answer.assign("Y");
  } else {
    answer.assign("N");
  }
}

}  // namespace tk

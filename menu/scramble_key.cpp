// The one scramble key of the whole system, and its override through TAVKEY.
#include "core/setting_names.h"
#include "menu/menufile.h"
#include "platform/pc.h"

namespace menu {

namespace {

// The system key: 21 distinct printable characters (codes 33 to 126). Every
// writer and reader of menu files and of the return-state file uses it.
constexpr std::string_view kSystemKey = "Tq7#Lm2@Vx9!Rk4$Nb8%W";
constexpr std::size_t kKeyLength = 21;

constexpr bool IsValidKey(std::string_view key) {
  if (key.size() != kKeyLength) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(key[i]);
    if (c < 33 || c > 126) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (key[j] == key[i]) return false;
  }
  return true;
}

static_assert(IsValidKey(kSystemKey), "the system key must be 21 distinct characters of codes 33 to 126");

}  // namespace

bool ScrambleKey(core::Text& key, core::Text& error) {
  error.clear();
  core::Text value;
  if (pc::env_get(core::setting::kTavKey, value) && !value.empty()) {
    if (!IsValidKey(value.view())) {
      key.clear();
      error.assign("TAVKEY must hold 21 different characters of codes 33 to 126");
      return false;
    }
    key = value;
    return true;
  }
  key.assign(kSystemKey);
  return true;
}

}  // namespace menu

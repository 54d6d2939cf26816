// tavmenu's compile, dump and compile again on any source text: a source
// that compiles is written as menu files, the files are dumped back to text,
// and that text must compile and give the very same files.
//
// The corpus keeps the sources that once reached undefined behaviour inside
// toml++ 3.3.0 (characters outside ASCII where TOML allows none), which the
// compiler now refuses before the library reads them.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tavmenu/dump.h"
#include "tavmenu/files.h"
#include "tavmenu/source.h"
#include "tavmenu/text.h"

namespace {

std::string work;  // host folder holding first/ and second/

core::Text& Key() {
  static core::Text key = [] {
    core::Text text, error;
    if (!menu::ScrambleKey(text, error)) std::abort();
    return text;
  }();
  return key;
}

// The set written into a fresh host folder; the DOS name of that folder.
std::string Write(const tavmenu::MenuSet& set, const std::string& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string dos = tavmenu::DosName(folder), error;
  if (dos.empty() || !tavmenu::WriteMenuSet(set, dos, Key().view(), &error)) std::abort();
  return dos;
}

std::vector<std::string> Files(const tavmenu::MenuSet& set, const std::string& dos) {
  std::vector<std::string> files;
  for (const tavmenu::Menu& menu : set.menus) {
    std::string bytes;
    if (tavmenu::ReadBytes(tavmenu::Join(dos, tavmenu::menu_file(menu.name)), bytes) != 0) std::abort();
    files.push_back(bytes);
  }
  return files;
}

std::string Dump(const tavmenu::MenuSet& set, const std::string& dos) {
  std::vector<tavmenu::LoadedMenu> menus;
  for (const tavmenu::Menu& menu : set.menus) {
    tavmenu::LoadedMenu loaded;
    loaded.file = tavmenu::menu_file(menu.name);
    loaded.name = menu.name;
    if (menu::ReadMenuFile(tavmenu::Join(dos, loaded.file), loaded.table, Key().view()) != 0) std::abort();
    menus.push_back(loaded);
  }
  return tavmenu::DumpText(menus);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tavlo-fuzz-tavmenu-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  work = pattern;
  std::atexit([] { std::filesystem::remove_all(work); });
  tavmenu::SetUpNames();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  tavmenu::MenuSet first;
  std::vector<std::string> errors;
  if (!tavmenu::CompileSource(source, "fuzz.toml", first, errors)) return 0;
  std::string first_dir = Write(first, work + "/first");
  std::string text = Dump(first, first_dir);

  tavmenu::MenuSet second;
  if (!tavmenu::CompileSource(text, "dump.toml", second, errors)) std::abort();
  if (second.menus.size() != first.menus.size()) std::abort();
  for (std::size_t i = 0; i < first.menus.size(); ++i)
    if (second.menus[i].name != first.menus[i].name) std::abort();
  std::string second_dir = Write(second, work + "/second");
  if (Files(first, first_dir) != Files(second, second_dir)) std::abort();
  return 0;
}

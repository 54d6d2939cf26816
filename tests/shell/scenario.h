// The whole shell on the headless machine: the headless scenario fixture,
// the colours of the menu screen, and the shell's run.
#pragma once

#include "tests/shell/expected.h"
#include "tests/support/headless_scenario.h"

namespace shell_test {

using test_support::Centred;
using test_support::Entry;
using test_support::Screen;
using test_support::SlotCol;
using test_support::SlotRow;

namespace key = tk::key;
namespace scan = tk::scan;


constexpr uint8_t kHighlight = kColourRoles.highlight;
constexpr uint8_t kItem = kColourRoles.item;
constexpr uint8_t kTitle = kColourRoles.title;
constexpr uint8_t kShade = kColourRoles.shade;

class ShellScenario : public test_support::HeadlessScenario {
 public:
  int Run();  // the shell until it ends; its exit code
};

}  // namespace shell_test

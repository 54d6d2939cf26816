// The deepest chain of calls of a DOS program, from the call graphs the
// compiler writes beside each object (-fcallgraph-info=su): what the
// program's own code puts on its stack at most. What assembly routines, the
// BIOS, DOS, the mouse driver and the interrupts that arrive meanwhile put
// on it comes on top.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dos::callgraph {

// A function by the name the linker knows it by (file-local functions lose
// the file name in front of theirs).
std::string LinkName(const std::string& title);

class Graph {
 public:
  // Adds the functions and calls of one call-graph file. False, with the
  // reason in *error (which may be nullptr), when a function's frame has no
  // bound (alloca, arrays of a run-time size).
  [[nodiscard]] bool read(std::istream& in, std::string* error);

  struct Function {
    uint32_t frame = 0;               // bytes of its own frame
    std::set<std::string> callees;    // titles of the functions it calls directly
    bool calls_indirectly = false;    // it calls through a pointer
  };
  const std::map<std::string, Function>& functions() const { return functions_; }

 private:
  std::map<std::string, Function> functions_;  // by title
};

struct Chain {
  uint32_t bytes = 0;                   // the frames and return addresses of the chain
  std::vector<std::string> functions;   // from the entry on
};

// Where a program starts and what it holds.
struct Program {
  std::string entry;                    // the function its start-up code calls last
  std::set<std::string> interrupts;     // entries that run on stacks of their own
  std::set<std::string> linked;         // link names of the functions the linked program holds
};

// The deepest chain from the program's entry or from one of its static
// constructors (which the start-up code runs first), each function costing
// its frame and the 4 bytes of the return address of the call to it. A call
// through a pointer may reach any function of the linked program that
// nothing calls directly, the entries aside, and counts as the deepest of
// those with their own calls through pointers counted as none. False, with
// the reason in *error (which may be nullptr), when the calls recurse or no
// call graph holds the entry.
[[nodiscard]] bool DeepestChain(const Graph& graph, const Program& program, Chain& chain, std::string* error);

}  // namespace dos::callgraph

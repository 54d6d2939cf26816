// dosstack: the deepest chain of calls of a linked DOS program.
//   dosstack --entry NAME [--interrupt NAME]... --linked FILE CALLGRAPH...
// FILE lists the functions the linked program holds, one name a line; each
// CALLGRAPH is a .ci file the compiler wrote beside an object of the
// program. Prints the chain's bytes on the first line, then the chain, one
// function a line.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/dos/stack/callgraph.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "dosstack: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  dos::callgraph::Program program;
  dos::callgraph::Graph graph;
  std::string error;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--entry" || arg == "--interrupt" || arg == "--linked") && i + 1 == argc)
      return Fail(arg + " needs a value");
    if (arg == "--entry") {
      program.entry = argv[++i];
    } else if (arg == "--interrupt") {
      program.interrupts.insert(argv[++i]);
    } else if (arg == "--linked") {
      std::ifstream in(argv[++i]);
      if (!in) return Fail(std::string("cannot read ") + argv[i]);
      for (std::string name; std::getline(in, name);) program.linked.insert(name);
    } else {
      std::ifstream in(arg);
      if (!in) return Fail("cannot read " + arg);
      if (!graph.read(in, &error)) return Fail(arg + ": " + error);
    }
  }
  if (program.entry.empty()) return Fail("usage: dosstack --entry NAME [--interrupt NAME]... --linked FILE CALLGRAPH...");
  dos::callgraph::Chain chain;
  if (!dos::callgraph::DeepestChain(graph, program, chain, &error)) return Fail(error);
  std::printf("%u\n", chain.bytes);
  for (const std::string& function : chain.functions) std::printf("%s\n", function.c_str());
  return 0;
}

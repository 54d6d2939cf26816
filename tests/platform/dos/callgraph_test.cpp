// The deepest chain of calls that sizes a DOS program's stack, on call
// graphs written as the compiler writes them (-fcallgraph-info=su).
#include "platform/dos/stack/callgraph.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using dos::callgraph::Chain;
using dos::callgraph::Graph;
using dos::callgraph::Program;

std::string Node(const std::string& title, int bytes, const std::string& kind = "static") {
  return "node: { title: \"" + title + "\" label: \"void f()\\nsrc.cpp:1:6\\n" + std::to_string(bytes) + " bytes (" +
         kind + ")\" }\n";
}
std::string Declared(const std::string& title) {
  return "node: { title: \"" + title + "\" label: \"void g()\\n<built-in>\" shape : ellipse }\n";
}
std::string Edge(const std::string& from, const std::string& to) {
  return "edge: { sourcename: \"" + from + "\" targetname: \"" + to + "\" label: \"src.cpp:2:3\" }\n";
}
std::string File(const std::string& body) { return "graph: { title: \"src.cpp\"\n" + body + "}\n"; }

Graph Read(const std::vector<std::string>& files) {
  Graph graph;
  for (const std::string& text : files) {
    std::istringstream in(text);
    std::string error;
    EXPECT_TRUE(graph.read(in, &error)) << error;
  }
  return graph;
}

// Every function of the graphs is in the linked program unless named here.
Program Linked(const Graph& graph, const std::set<std::string>& left_out = {}) {
  Program program{"dos_start", {"dos_tick"}, {}};
  for (const auto& [title, f] : graph.functions())
    if (!left_out.count(dos::callgraph::LinkName(title))) program.linked.insert(dos::callgraph::LinkName(title));
  return program;
}

Chain Deepest(const Graph& graph, const Program& program) {
  Chain chain;
  std::string error;
  EXPECT_TRUE(dos::callgraph::DeepestChain(graph, program, chain, &error)) << error;
  return chain;
}

TEST(CallGraph, FramesAndReturnAddressesOfTheDeepestBranch) {
  // dos_start -> main -> {shallow, deep -> leaf}, the frames in two files;
  // memcpy is only declared (an assembly routine's frame is not known).
  const Graph graph = Read({File(Node("dos_start", 8) + Node("main", 20) + Node("shallow", 300) +
                                 Edge("dos_start", "main") + Edge("main", "shallow") + Edge("main", "deep")),
                            File(Node("deep", 100) + Node("leaf", 250, "dynamic,bounded") + Declared("memcpy") +
                                 Edge("deep", "leaf") + Edge("leaf", "memcpy"))});
  const Chain chain = Deepest(graph, Linked(graph));
  EXPECT_EQ(chain.bytes, (8 + 4) + (20 + 4) + (100 + 4) + (250 + 4) + 4u);
  EXPECT_EQ(chain.functions, (std::vector<std::string>{"dos_start", "main", "deep", "leaf", "memcpy"}));
}

TEST(CallGraph, ACallThroughAPointerCountsTheDeepestFunctionNothingCallsDirectly) {
  // Two writers are only pointed to. The interrupt entry, a function the
  // linked program does not hold and one that something calls directly do
  // not count for the call through a pointer.
  const Graph graph = Read({File(Node("dos_start", 8) + Node("save", 40) + Node("writer", 200) +
                                 Node("small_writer", 60) + Node("dos_tick", 3000) + Node("other_program", 5000) +
                                 Node("helper", 4000) + Edge("dos_start", "save") + Edge("save", "__indirect_call") +
                                 Edge("other_program", "helper"))});
  const Chain chain = Deepest(graph, Linked(graph, {"other_program"}));
  EXPECT_EQ(chain.bytes, (8 + 4) + (40 + 4) + (200 + 4u));
  EXPECT_EQ(chain.functions, (std::vector<std::string>{"dos_start", "save", "writer"}));
}

TEST(CallGraph, CallsThroughPointersInsidePointedToFunctionsCountAsNone) {
  // A tick handler that calls the handler before it, through a pointer.
  const Graph graph = Read({File(Node("dos_start", 8) + Node("strip", 16) + Node("tick", 100) +
                                 Edge("dos_start", "strip") + Edge("strip", "__indirect_call") +
                                 Edge("tick", "__indirect_call"))});
  EXPECT_EQ(Deepest(graph, Linked(graph)).bytes, (8 + 4) + (16 + 4) + (100 + 4u));
}

TEST(CallGraph, StaticConstructorsRunOnTheSameStackBeforeTheEntry) {
  const Graph graph = Read({File(Node("dos_start", 8) + Node("_GLOBAL__sub_I_state", 600))});
  const Chain chain = Deepest(graph, Linked(graph));
  EXPECT_EQ(chain.bytes, 604u);
  EXPECT_EQ(chain.functions.front(), "_GLOBAL__sub_I_state");
}

TEST(CallGraph, FileLocalFunctionsOfTheSameNameStayApart) {
  const Graph graph = Read({File(Node("dos_start", 8) + Node("a.cpp:_ZN12_GLOBAL__N_14stepEv", 10) +
                                 Edge("dos_start", "a.cpp:_ZN12_GLOBAL__N_14stepEv")),
                            File(Node("b.cpp:_ZN12_GLOBAL__N_14stepEv", 900))});
  EXPECT_EQ(Deepest(graph, Linked(graph)).bytes, (8 + 4) + (10 + 4u));
  EXPECT_EQ(dos::callgraph::LinkName("/src/b.cpp:_ZN12_GLOBAL__N_14stepEv"), "_ZN12_GLOBAL__N_14stepEv");
}

TEST(CallGraph, WhatCannotBeSizedIsRefused) {
  struct Case {
    std::string what, file, reason;
  } cases[] = {
      {"a frame of a run-time size", File(Node("dos_start", 8) + Node("vla", 12, "dynamic")), "vla has a frame"},
      {"recursion", File(Node("dos_start", 8) + Node("walk", 20) + Edge("dos_start", "walk") + Edge("walk", "walk")),
       "recurse through walk"},
      {"no entry", File(Node("main", 8)), "no call graph holds dos_start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Graph graph;
    std::istringstream in(c.file);
    std::string error;
    Chain chain;
    if (graph.read(in, &error) && dos::callgraph::DeepestChain(graph, Linked(graph), chain, &error))
      ADD_FAILURE() << "sized at " << chain.bytes << " bytes";
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A caller that does not want the reason gives none and is refused alike.
    Graph again;
    std::istringstream in_again(c.file);
    EXPECT_FALSE(again.read(in_again, nullptr) && dos::callgraph::DeepestChain(again, Linked(again), chain, nullptr));
  }
}

}  // namespace

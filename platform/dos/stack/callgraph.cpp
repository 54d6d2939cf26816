/*
 * Turns the compiler's call-graph text into a map from function title to frame size and callees,
 * then searches that map depth-first for the chain that costs the most stack. Graph::read may be
 * called for several files before DeepestChain, because each call adds to the same map.
 * DeepestChain walks twice: the first pass prices a call through a pointer, and the second uses
 * that price while walking from the program's roots.
 */
#include "platform/dos/stack/callgraph.h"

#include <cstdlib>
#include <string_view>

#include "platform/host/failure.h"

namespace dos::callgraph {

namespace {

constexpr uint32_t kReturnAddress = 4;  // calll pushes a 32-bit return address
constexpr std::string_view kIndirect = "__indirect_call";
constexpr std::string_view kStaticConstructor = "_GLOBAL__sub_I_";

// The text between the quotes after key, or false.
bool Quoted(std::string_view line, std::string_view key, std::string& value) {
  // The key ends with the opening quote, so the value starts right behind it. On failure value
  // keeps what it held.
  const std::size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  const std::size_t from = at + key.size();
  const std::size_t to = line.find('"', from);
  if (to == std::string_view::npos) return false;
  value.assign(line.substr(from, to - from));
  return true;
}

// The frame a node's label ends with ("...\n120 bytes (static)"): false
// when it names none (a function defined elsewhere); unbounded when its
// size is dynamic without a bound.
bool Frame(std::string_view label, uint32_t& bytes, bool& unbounded) {
  const std::size_t words = label.rfind(" bytes (");
  // The label spells its line break as a backslash and an n, two characters, hence line + 2. For
  // "f\n120 bytes (static)" the digits are "120" and kind starts at "static".
  const std::size_t line = label.rfind("\\n", words);
  if (words == std::string_view::npos || line == std::string_view::npos) return false;
  const std::string digits(label.substr(line + 2, words - line - 2));
  char* end = nullptr;
  bytes = static_cast<uint32_t>(std::strtoul(digits.c_str(), &end, 10));
  if (digits.empty() || *end) return false;
  const std::string_view kind = label.substr(words + 8);
  // "dynamic,bounded" also starts with "dynamic", so it has to be excluded by name.
  unbounded = kind.starts_with("dynamic") && !kind.starts_with("dynamic,bounded");
  return true;
}

// The deepest chains of a graph, memoised, with calls through a pointer
// costing the chain `indirect`.
class Walker {
 public:
  Walker(const Graph& graph, const Chain* indirect) : graph_(graph), indirect_(indirect) {}

  [[nodiscard]] bool walk(const std::string& title, Chain& chain, std::string* error) {
    if (auto known = memo_.find(title); known != memo_.end()) {
      chain = known->second;
      return true;
    }
    // A title already on the path from the root to here means a cycle, whose depth has no limit.
    if (!on_path_.insert(title).second) return host::failed(error, "the calls recurse through " + title);
    Chain deepest;
    const auto found = graph_.functions().find(title);
    if (found != graph_.functions().end()) {
      for (const std::string& callee : found->second.callees) {
        Chain below;
        if (!walk(callee, below, error)) return false;
        if (below.bytes > deepest.bytes) deepest = below;
      }
      // Only one callee is active at a time, so the indirect chain competes with the direct ones
      // and is not added to them.
      if (found->second.calls_indirectly && indirect_ && indirect_->bytes > deepest.bytes) deepest = *indirect_;
    }
    on_path_.erase(title);
    // A leaf with a frame of 20 costs 24; a caller with a frame of 100 above it costs 100 + 4 + 24
    // = 128. A title the graph lacks costs just its return address.
    chain.bytes = (found != graph_.functions().end() ? found->second.frame : 0) + kReturnAddress + deepest.bytes;
    chain.functions = {title};
    chain.functions.insert(chain.functions.end(), deepest.functions.begin(), deepest.functions.end());
    // The result depends on indirect_, so a memo is valid for one indirect cost only.
    memo_[title] = chain;
    return true;
  }

  // The deepest chain from any of the titles.
  [[nodiscard]] bool deepest_of(const std::vector<std::string>& titles, Chain& chain, std::string* error) {
    chain = {};
    for (const std::string& title : titles) {
      Chain from;
      if (!walk(title, from, error)) return false;
      if (from.bytes > chain.bytes) chain = from;
    }
    return true;
  }

 private:
  const Graph& graph_;
  const Chain* indirect_;
  std::map<std::string, Chain> memo_;
  std::set<std::string> on_path_;
};

}  // namespace

std::string LinkName(const std::string& title) {
  const std::size_t colon = title.rfind(':');
  return colon == std::string::npos ? title : title.substr(colon + 1);
}

bool Graph::read(std::istream& in, std::string* error) {
  std::string line, title, label, source, target;
  while (std::getline(in, line)) {
    if (line.starts_with("node:") && Quoted(line, "title: \"", title) && Quoted(line, "label: \"", label)) {
      // The entry is made before the label is parsed, so a function without a frame stays in the
      // graph at 0 bytes.
      Function& f = functions_[title];
      uint32_t bytes = 0;
      bool unbounded = false;
      if (!Frame(label, bytes, unbounded)) continue;
      if (unbounded) return host::failed(error, title + " has a frame of no bound");
      // A title met in several files keeps its largest frame.
      if (bytes > f.frame) f.frame = bytes;
    } else if (line.starts_with("edge:") && Quoted(line, "sourcename: \"", source) &&
               Quoted(line, "targetname: \"", target)) {
      if (target == kIndirect) {
        functions_[source].calls_indirectly = true;
      } else {
        functions_[source].callees.insert(target);
        // Gives the callee an entry even if no node line names it, so that loops over functions()
        // see it.
        functions_[target];
      }
    }
  }
  return true;
}

bool DeepestChain(const Graph& graph, const Program& program, Chain& chain, std::string* error) {
  std::set<std::string> called;
  for (const auto& [title, f] : graph.functions()) called.insert(f.callees.begin(), f.callees.end());
  std::vector<std::string> roots, pointed_to;
  for (const auto& [title, f] : graph.functions()) {
    const std::string name = LinkName(title);
    if (!program.linked.count(name)) continue;
    if (name == program.entry || name.starts_with(kStaticConstructor)) roots.push_back(title);
    if (!called.count(title) && name != program.entry && !program.interrupts.count(name)) pointed_to.push_back(title);
  }
  if (roots.empty()) return host::failed(error, "no call graph holds " + program.entry);
  // Stays at 0 bytes when nothing qualifies as pointed to; calls through pointers then add
  // nothing.
  Chain indirect;
  Walker direct_only(graph, nullptr);
  if (!direct_only.deepest_of(pointed_to, indirect, error)) return false;
  Walker walker(graph, &indirect);
  return walker.deepest_of(roots, chain, error);
}

}  // namespace dos::callgraph

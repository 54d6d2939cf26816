/*
 * Reduces the terminal's attribute capabilities to bare parameter lists and joins those needed for
 * a style change into one sequence. codes_of does the reduction through parameters, and change
 * then compares two styles and picks from its result. Since single attributes are not switched off
 * one by one, any that must go off costs a reset, after which the wanted ones are set again.
 */
#include "platform/posix/sgr.h"


namespace posix::sgr {
namespace {

bool off(bool was, bool is) { return was && !is; }

// Something that was set goes back to the terminal's default: only the
// reset does that with the codes terminfo gives.
bool needs_reset(const CellStyle& from, const CellStyle& to) {
  return off(from.bold, to.bold) || off(from.blink, to.blink) || off(from.reverse, to.reverse) ||
         off(from.underline, to.underline) || (from.fg >= 0 && to.fg < 0) || (from.bg >= 0 && to.bg < 0);
}

void add(std::string& list, const std::string& params) {
  if (params.empty()) return;
  if (!list.empty()) list.push_back(';');
  list += params;
}

}  // namespace

// "ESC [ 1 m" gives "1" and "ESC [ m" gives an empty list, which is still a match; a letter or
// colon among the parameters gives nothing.
std::optional<std::string> parameters(std::string_view capability) {
  if (capability.size() < 3 || capability.substr(0, 2) != "\x1b[" || capability.back() != 'm') return std::nullopt;
  std::string_view params = capability.substr(2, capability.size() - 3);
  for (char c : params) {
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  }
  return std::string(params);
}

Codes codes_of(std::string_view sgr0, std::string_view rmacs, const std::array<std::string, 16>& fg,
               const std::array<std::string, 8>& bg, std::string_view bold, std::string_view blink,
               std::string_view reverse, std::string_view underline) {
  Codes codes;
  std::string reset(sgr0);
  // An empty rmacs would be found at position 0 forever, so it must not reach the loop. With rmacs
  // "ESC ( B", an sgr0 of "ESC ( B ESC [ m" is cut to "ESC [ m".
  if (!rmacs.empty()) {
    for (std::size_t at = reset.find(rmacs); at != std::string::npos; at = reset.find(rmacs)) reset.erase(at, rmacs.size());
  }
  bool usable = true;
  // A capability the terminal lacks stays empty; one of another form makes
  // the codes unusable.
  auto take = [&usable](std::string_view capability, std::string& into) {
    if (capability.empty()) return;
    std::optional<std::string> params = parameters(capability);
    // An attribute with an empty list is refused because the terminal would take it as a reset.
    if (!params || params->empty()) {
      usable = false;
      return;
    }
    into = *params;
  };
  std::optional<std::string> reset_params = parameters(reset);
  // codes still has usable false here, so a reset of another form rules out the whole set.
  if (!reset_params) return codes;
  // add skips empty lists, so the reset needs its explicit "0" to appear in a joined sequence.
  codes.reset = reset_params->empty() ? "0" : *reset_params;
  for (std::size_t i = 0; i < fg.size(); ++i) take(fg[i], codes.fg[i]);
  for (std::size_t i = 0; i < bg.size(); ++i) take(bg[i], codes.bg[i]);
  take(bold, codes.bold);
  take(blink, codes.blink);
  take(reverse, codes.reverse);
  take(underline, codes.underline);
  codes.usable = usable;
  return codes;
}

std::string change(const Codes& codes, const CellStyle* from, const CellStyle& to) {
  const bool reset = from == nullptr || needs_reset(*from, to);
  const CellStyle none{-1, -1};
  // After a reset nothing is in force, so the comparisons below start from the bare style. Going
  // from bold red to plain red, with "31" as the code for red, gives "ESC [ 0;31 m": red is sent
  // again although it did not change.
  const CellStyle& was = reset ? none : *from;
  std::string list;
  if (reset) add(list, codes.reset);
  if (to.fg >= 0 && to.fg < 16 && to.fg != was.fg) add(list, codes.fg[static_cast<std::size_t>(to.fg)]);
  if (to.bg >= 0 && to.bg < 8 && to.bg != was.bg) add(list, codes.bg[static_cast<std::size_t>(to.bg)]);
  if (to.bold && !was.bold) add(list, codes.bold);
  if (to.blink && !was.blink) add(list, codes.blink);
  if (to.reverse && !was.reverse) add(list, codes.reverse);
  if (to.underline && !was.underline) add(list, codes.underline);
  return list.empty() ? std::string() : "\x1b[" + list + "m";
}

}  // namespace posix::sgr

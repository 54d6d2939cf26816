/*
 * Runs command lines. Each line is trimmed, has its %references expanded, is echoed if it comes
 * from a batch, and is then tried against the built-in table before a program is searched for. The
 * lines of a batch share one Batch record, so "goto", "shift" and "exit" work by changing its
 * next, params or stop while run_batch loops over it. Results travel in status_, which the public
 * run methods return. A program or batch that was found is started only after refusal_of has given
 * an empty answer.
 */
#include "command/interpreter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "command/child.h"
#include "command/console.h"
#include "command/expand.h"
#include "command/words.h"
#include "core/chars.h"
#include "core/text.h"
#include "launcher/host/batch_safety.h"
#include "platform/host/dos_names.h"
#include "platform/host/path_trust.h"
#include "platform/host/program_search.h"
#include "platform/host/wildcard.h"
#include "platform/pc.h"
#include "menu/handoff_files.h"

namespace cmd {
namespace {

// A batch named inside a batch runs nested and comes back to its caller, with or without "call",
// so one that names itself would recurse without end. Levels 1 to 32 run; the 33rd gets a message
// and status 1.
constexpr int kMaxBatchDepth = 32;
constexpr std::string_view kPausePrompt = "Press any key to continue . . .";

using host::Found;

// The hand-off folder as the session names it (MENUTEMP); "" when unset.
std::string_view menutemp() {
  const char* value = std::getenv("MENUTEMP");
  return value ? value : "";
}

// The pause marker waits in the hand-off folder: the launcher holds the
// screen after the launch batch.
bool pause_marker_waiting() {
  // The empty test comes first: without it an unset MENUTEMP would make a name that starts with
  // the backslash, and the marker would be looked for in the root folder.
  return !menutemp().empty() && pc::find_first(std::string(menutemp()) + "\\" + std::string(menu::kPauseFile), 0) == 0;
}

// Appends to content, so after a failed read content may hold the first part of the file; a caller
// must not use it when the result is false.
bool read_host_file(const std::string& host_path, std::string& content) {
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

// Batch lines end at CR LF, a lone LF or a lone CR; a Ctrl-Z ends the file as on DOS.
std::vector<std::string> split_lines(std::string_view content) {
  // The cut is made before the split, so nothing after the first Ctrl-Z can become a line, not
  // even a label for "goto".
  std::size_t eof = content.find('\x1a');
  if (eof != std::string_view::npos) content = content.substr(0, eof);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < content.size()) {
    std::size_t end = content.find_first_of("\r\n", i);
    if (end == std::string_view::npos) {
      lines.emplace_back(content.substr(i));
      break;
    }
    lines.emplace_back(content.substr(i, end - i));
    i = end + 1;
    // CR LF is one line end: in "a\r\nb" end is 1, i becomes 2 and here 3, so the next line is
    // "b". Without this step an empty line would stand between them.
    if (content[end] == '\r' && i < content.size() && content[i] == '\n') ++i;
  }
  return lines;
}

// The rest of a command word run together with a punctuation mark, as DOS
// reads "echo." or "cd\apps": the name, then the text from the mark on.
bool joined_command(std::string_view word, std::string_view name, std::string_view marks) {
  // The word must be longer than the name, which also keeps word[name.size()] inside it: "echo.hi"
  // has "." at index 4 and matches "echo", while "echo" alone and "echoes" do not.
  return word.size() > name.size() && same_text(word.substr(0, name.size()), name) &&
         marks.find(word[name.size()]) != std::string_view::npos;
}

// Takes the next word off the front of s (blanks before it skipped).
std::string_view take_word(std::string_view& s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  std::size_t end = 0;
  while (end < s.size() && !is_blank(s[end])) ++end;
  // The word is a view into the caller's text and lives no longer than that. When only blanks are
  // left, both the word and s come out empty.
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

std::string drive_dir_text(int drive) {  // drive 0 for A
  core::Text path;
  // current_dir counts drives from 1 and this function from 0, hence the + 1.
  static_cast<void>(pc::current_dir(drive + 1, path));  // a drive it cannot read shows as its root
  std::string text(1, static_cast<char>('A' + drive));
  text += ":\\";
  text += path.view();
  return text;
}

bool yes_from_input() {
  char c = 0;
  bool yes = false, first = true;
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    // Reading goes on to the line feed even though the first byte has decided, so the rest of
    // "yes" is not left over as the next command or key. End of input before any byte leaves the
    // answer at no.
    if (n != 1 || c == '\n') break;
    if (first) yes = (c == 'y' || c == 'Y');
    first = false;
  }
  return yes;
}

}  // namespace

int Interpreter::run_line(std::string_view line) {
  execute(line, nullptr);
  return status_;
}

int Interpreter::run_batch_file(std::string_view dos_name, const std::vector<std::string>& args) {
  std::vector<std::string> params;
  params.emplace_back(dos_name);
  params.insert(params.end(), args.begin(), args.end());
  std::string host = host::host_path(dos_name);
  struct stat st;
  // A file that cannot be found is not refused: the empty reason sends it on to run_batch, which
  // reports it as missing.
  std::string refused = !host.empty() && ::stat(host.c_str(), &st) == 0 ? refusal_of(host) : std::string();
  if (refused.empty()) run_batch(host, std::move(params));
  else refuse(host, refused);
  return status_;
}

int Interpreter::run_prompt() {
  bool terminal = ::isatty(STDIN_FILENO);
  std::string line;
  while (!exit_requested_) {
    if (terminal) write_out(prompt());
    line.clear();
    char c = 0;
    ssize_t n = 0;
    for (;;) {
      // One byte at a time, because "pause" and the question of "del" read the same descriptor
      // directly; a larger read would take input that is meant for them.
      n = ::read(STDIN_FILENO, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n != 1 || c == '\n') break;
      if (c != '\r') line += c;
    }
    // n is 1 here only when a line feed ended the line. A last line without one still runs, and
    // the next round then meets the end with an empty line and leaves.
    if (n != 1 && line.empty()) break;
    execute(line, nullptr);
  }
  return status_;
}

std::string Interpreter::prompt() const { return drive_dir_text(pc::current_drive()) + ">"; }

void Interpreter::execute(std::string_view raw, Batch* batch) {
  std::string_view text = trim(raw);
  // Labels and "@" are recognised before expansion, so a variable whose value starts with ":" or
  // "@" turns no line into a label or a quiet one. Outside a batch a ":" line goes on to dispatch
  // like any other.
  if (batch != nullptr && !text.empty() && text.front() == ':') return;
  bool quiet = false;
  if (!text.empty() && text.front() == '@') {
    quiet = true;
    text.remove_prefix(1);
  }
  const std::vector<std::string>* params = batch != nullptr ? &batch->params : nullptr;
  std::string line = expand_line(text, params, environment_lookup);
  // The echo comes before dispatch and so uses the state left by earlier lines: "echo off" is
  // itself still shown unless it is written "@echo off".
  if (batch != nullptr && echo_ && !quiet && !trim(line).empty()) write_line(prompt() + line);
  dispatch(line, batch);
}

// The built-in commands. A line whose first word is a name runs with the
// text after that word; one whose first word runs a name together with one
// of its marks, as "echo." or "cd\apps", runs joined with the text from the
// mark on.
struct Interpreter::Builtin {
  using Run = void (*)(Interpreter& self, std::string_view text, Batch* batch);
  std::string_view name;
  Run run;
  std::string_view marks;  // the marks that may join the name and its text; empty: none
  // Must be set wherever marks is not empty, as dispatch calls it without a test.
  Run joined;
};

// "call" hands its text back to dispatch with the same batch. The text has been expanded already
// and is not expanded again, and a built-in after "call" acts on the calling batch.
const Interpreter::Builtin Interpreter::kBuiltins[] = {
    {"rem", [](Interpreter&, std::string_view, Batch*) {}, {}, nullptr},
    {"echo", [](Interpreter& self, std::string_view rest, Batch*) { self.do_echo(rest); }, ".,:;/[]+=(",
     // The mark only ends the name: "echo." writes an empty line.
     [](Interpreter& self, std::string_view text, Batch*) { self.do_echo_text(text.substr(1)); }},
    {"cls",
     [](Interpreter& self, std::string_view, Batch*) {
       clear_screen();
       self.status_ = 0;
     },
     {}, nullptr},
    {"cd", [](Interpreter& self, std::string_view rest, Batch*) { self.do_cd(rest); }, "\\/.",
     [](Interpreter& self, std::string_view text, Batch*) { self.do_cd(text); }},
    {"chdir", [](Interpreter& self, std::string_view rest, Batch*) { self.do_cd(rest); }, "\\/.",
     [](Interpreter& self, std::string_view text, Batch*) { self.do_cd(text); }},
    {"del", [](Interpreter& self, std::string_view rest, Batch*) { self.do_del(rest); }, {}, nullptr},
    {"erase", [](Interpreter& self, std::string_view rest, Batch*) { self.do_del(rest); }, {}, nullptr},
    {"if", [](Interpreter& self, std::string_view rest, Batch* batch) { self.do_if(rest, batch); }, {}, nullptr},
    {"goto", [](Interpreter& self, std::string_view rest, Batch* batch) { self.do_goto(rest, batch); }, {}, nullptr},
    {"pause", [](Interpreter& self, std::string_view rest, Batch*) { self.do_pause(rest); }, {}, nullptr},
    {"call", [](Interpreter& self, std::string_view rest, Batch* batch) { self.dispatch(rest, batch); }, {}, nullptr},
    {"shift",
     [](Interpreter& self, std::string_view, Batch* batch) {
       // The whole list moves down, %0 included: with RUN, A and B as params, one shift makes %0
       // give A and %1 give B.
       if (batch != nullptr && !batch->params.empty()) batch->params.erase(batch->params.begin());
       self.status_ = 0;
     },
     {}, nullptr},
    {"exit",
     [](Interpreter& self, std::string_view, Batch* batch) {
       // Each run_batch on the stack tests this flag, so "exit" ends the nested batches and the
       // prompt loop together, not just the batch it stands in. status_ is left alone and becomes
       // the exit code.
       self.exit_requested_ = true;
       if (batch != nullptr) batch->stop = true;
     },
     {}, nullptr},
};

void Interpreter::dispatch(std::string_view line, Batch* batch) {
  std::string_view text = trim(line);
  if (text.empty()) return;
  CommandWord cw = first_word(text);
  std::string_view word = cw.word;
  std::string_view rest = cw.rest;

  if (word.size() == 2 && word[1] == ':' && trim(rest).empty() &&
      ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'))) {
    do_drive(word[0]);
    return;
  }
  for (const Builtin& builtin : kBuiltins) {
    if (same_text(word, builtin.name)) return builtin.run(*this, rest, batch);
    // The text is cut from the whole line and not from rest, since the mark and what follows it
    // belong to the first word: "echo.a b" passes on ".a b".
    if (!builtin.marks.empty() && joined_command(word, builtin.name, builtin.marks))
      return builtin.joined(*this, text.substr(builtin.name.size()), batch);
  }
  run_external(word, rest);
}

void Interpreter::do_echo(std::string_view rest) {
  std::string_view arg = trim(rest);
  status_ = 0;
  if (arg.empty()) {
    write_line(echo_ ? "ECHO is on" : "ECHO is off");
  } else if (same_text(arg, "on")) {
    echo_ = true;
  } else if (same_text(arg, "off")) {
    echo_ = false;
  } else {
    // Writes rest and not the trimmed arg, so trimming serves only the tests for "on", "off" and
    // nothing.
    write_line(rest);
  }
}

void Interpreter::do_echo_text(std::string_view text) {
  write_line(text);
  status_ = 0;
}

void Interpreter::do_drive(char letter) {
  int drive = core::upper(letter) - 'A';
  pc::select_drive(drive);
  // The drive is read back to learn whether the switch worked; on failure the message and status 1
  // follow. The letter needs no range test here because dispatch passes A to Z in either case
  // only.
  if (pc::current_drive() != drive) {
    write_line("Invalid drive");
    status_ = 1;
    return;
  }
  status_ = 0;
}

void Interpreter::do_cd(std::string_view rest) {
  std::string_view arg = trim(rest);
  status_ = 0;
  if (arg.empty()) {
    write_line(drive_dir_text(pc::current_drive()));
    return;
  }
  // A bare "D:" only shows the current directory of that drive and does not change to it. Unlike
  // in do_drive the first character can be anything, so the range is tested before drive_exists is
  // asked.
  if (arg.size() == 2 && arg[1] == ':') {
    int drive = core::upper(arg[0]) - 'A';
    if (drive < 0 || drive >= 26 || !host::drive_exists(drive)) {
      write_line("Invalid drive");
      status_ = 1;
      return;
    }
    write_line(drive_dir_text(drive));
    return;
  }
  if (pc::change_dir(arg) != pc::kOk) {
    write_line("Invalid directory");
    status_ = 1;
  }
}

void Interpreter::do_del(std::string_view rest) {
  std::vector<std::string> specs = split_words(rest);
  if (specs.empty()) {
    write_line("Required parameter missing");
    status_ = 1;
    return;
  }
  // One name only, as on DOS: a folder name with a blank in it must not
  // turn into two names that delete something else.
  if (specs.size() > 1) {
    write_line("Too many parameters");
    status_ = 1;
    return;
  }
  // Cleared before the call and not after it: delete_matching sets 1 itself for a file it could
  // not delete, yet returns true because the file was found.
  status_ = 0;
  if (!delete_matching(specs[0])) {
    write_line("File not found");
    status_ = 1;
  }
}

bool Interpreter::delete_matching(std::string_view target) {
  // The folder part keeps its last separator so that a name can be put straight after it:
  // "C:\TMP\*.BAK" gives "C:\TMP\" and "*.BAK", and "C:*.BAK" gives "C:" and "*.BAK". A target
  // ending in a separator has no pattern and matches nothing.
  std::size_t cut = target.find_last_of("\\/:");
  std::string dos_folder(cut == std::string_view::npos ? std::string_view() : target.substr(0, cut + 1));
  std::string_view pattern = cut == std::string_view::npos ? target : target.substr(cut + 1);
  if (pattern.empty() || host::has_wildcards(dos_folder)) return false;

  if (!host::has_wildcards(pattern)) {
    std::string dos_name(target);
    if (pc::find_first(dos_name, 0) != pc::kOk) return false;
    if (pc::file_delete(dos_name) != pc::kOk) {
      write_line("Access denied");
      status_ = 1;
    }
    return true;
  }

  std::string host = host::host_path(target);
  std::size_t slash = host.rfind('/');
  if (host.empty() || slash == std::string::npos) return false;
  std::string folder = slash == 0 ? "/" : host.substr(0, slash);
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return false;
  // Names are gathered first and deleted after the folder is closed, so deleting does not disturb
  // the reading of it. This also lets the question below be asked only when something matches.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // A host name holding a "\" is no DOS name: put after the folder it
    // would name a file somewhere else.
    if (name.empty() || name[0] == '.' || name.find('\\') != std::string::npos) continue;
    if (!host::wildcard_match(pattern, name)) continue;
    struct stat st;
    if (::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  ::closedir(d);
  if (names.empty()) return false;
  std::sort(names.begin(), names.end());

  if (host::matches_every_name(pattern)) {
    write_line("All files in directory will be deleted!");
    write_out("Are you sure (Y/N)?");
    bool yes = yes_from_input();
    write_out("\r\n");
    // True, as files did match: a "no" must not be reported as "File not found", and the status
    // stays 0.
    if (!yes) return true;
  }
  for (const std::string& name : names) {
    // One file that cannot be deleted does not end the loop; the others are still tried and the
    // status stays 1.
    if (pc::file_delete(dos_folder + name) != pc::kOk) {
      write_line("Access denied");
      status_ = 1;
    }
  }
  return true;
}

void Interpreter::do_if(std::string_view rest, Batch* batch) {
  std::string_view s = rest;
  std::string_view word = take_word(s);
  bool negate = false;
  if (same_text(word, "not")) {
    negate = true;
    word = take_word(s);
  }
  // The branches below report a malformed condition by emptying s, so that the one test for a
  // missing command gives the syntax error for them all.
  bool holds = false;
  if (same_text(word, "exist")) {
    std::string name(take_word(s));
    holds = !name.empty() && pc::find_first(name, 0) == pc::kOk;
    if (name.empty()) s = std::string_view();
  } else if (same_text(word, "errorlevel")) {
    std::string_view number = take_word(s);
    bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits) s = std::string_view();
    else holds = errorlevel_ >= (number.size() > 3 ? 1000 : std::stoi(std::string(number)));
  } else {
    // Both sides and the "==" must form one word without blanks, and letter case counts: "A==A"
    // holds, "A==a" does not.
    std::size_t eq = word.find("==");
    if (eq == std::string_view::npos) s = std::string_view();
    else holds = word.substr(0, eq) == word.substr(eq + 2);
  }
  std::string_view command = trim(s);
  if (command.empty()) {
    write_line("Syntax error");
    status_ = 1;
    return;
  }
  if (holds != negate) dispatch(command, batch);
}

void Interpreter::do_goto(std::string_view rest, Batch* batch) {
  std::string_view label = trim(rest);
  if (!label.empty() && label.front() == ':') label.remove_prefix(1);
  label = first_word(label).word;
  if (batch == nullptr) return;
  // The search starts at the top of the file, so jumps backwards work and the first of two equal
  // labels wins. Lines are compared as written, without expansion, whereas the label asked for has
  // been expanded.
  for (std::size_t i = 0; i < batch->lines.size(); ++i) {
    std::string_view line = trim(batch->lines[i]);
    if (line.empty() || line.front() != ':') continue;
    if (same_text(first_word(line.substr(1)).word, label)) {
      batch->next = i + 1;
      return;
    }
  }
  write_line("Label not found");
  // Ends this batch only; a batch that called it goes on with its next line and can see status 1
  // only as the exit code, since errorlevel_ is not touched.
  batch->stop = true;
  status_ = 1;
}

void Interpreter::do_pause(std::string_view rest) {
  std::string_view text = trim(rest);
  write_out(text.empty() ? kPausePrompt : text);
  wait_for_key();
  write_out("\r\n");
  status_ = 0;
}

bool Interpreter::in_hand_off_folder(const std::string& host_path, std::string_view name) const {
  if (menutemp().empty()) return false;
  // The folders are compared as text, so slashes at the end must go: "/tmp/m/" would never equal
  // the "/tmp/m" cut from "/tmp/m/X.BAT".
  std::string folder = host::host_path(menutemp());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::size_t slash = host_path.rfind('/');
  return !folder.empty() && slash != std::string::npos && host_path.substr(0, slash) == folder &&
         core::same_letters(std::string_view(host_path).substr(slash + 1), name);
}

std::string Interpreter::refusal_of(const std::string& host_path) const {
  // The two hand-off names come before the general rule, which would otherwise decide for them as
  // well. In a session that is not locked they get no special treatment.
  if (session_.locked && in_hand_off_folder(host_path, menu::kBatchFile)) return launcher::batch_refusal(host_path);
  if (session_.locked && in_hand_off_folder(host_path, menu::kEditorFile))
    return host::path_trust::link_target_refusal(host_path, session_.rule());
  return host::path_trust::refusal(host_path, session_.rule());
}

void Interpreter::refuse(const std::string& host_path, const std::string& reason) {
  write_line(host_path + ": not run: " + reason);
  log_.refused_program(host_path, reason);
  status_ = 1;
  if (!in_launch_batch_ || pause_marker_waiting()) return;
  write_out(kPausePrompt);
  wait_for_key();
  write_out("\r\n");
}

void Interpreter::run_external(std::string_view word, std::string_view rest) {
  Found found = host::find_program(word, session_.search());
  if (found.kind == Found::None) {
    write_line("Bad command or file name");
    status_ = 1;
    return;
  }
  std::string refused = refusal_of(found.host_path);
  if (!refused.empty()) {
    refuse(found.host_path, refused);
    return;
  }
  if (found.kind == Found::Batch) {
    std::vector<std::string> params = split_words(rest);
    params.emplace(params.begin(), word);
    run_batch(found.host_path, std::move(params));
    return;
  }
  switch (program_kind(found.host_path)) {
    case ProgramKind::Host: {
      int code = run_host_program(found.host_path, std::string(word), split_arguments(rest));
      if (code < 0) {
        write_line(found.host_path + ": the program could not be started");
        status_ = 1;
        return;
      }
      // The one place that sets errorlevel_, so built-ins run between a program and "if
      // errorlevel" do not disturb the test. A program that could not be started leaves the
      // earlier value too.
      status_ = errorlevel_ = code;
      return;
    }
    case ProgramKind::Dos:
      write_line(found.host_path + ": a DOS program; it cannot run on this host");
      break;
    case ProgramKind::Foreign:
      write_line(found.host_path + ": not a program this host can run");
      break;
  }
  status_ = 1;
}

void Interpreter::run_batch(const std::string& host_path, std::vector<std::string> params) {
  if (depth_ >= kMaxBatchDepth) {
    write_line("Batch files nested too deeply");
    status_ = 1;
    return;
  }
  std::string content;
  if (host_path.empty() || !read_host_file(host_path, content)) {
    write_line("Batch file missing");
    status_ = 1;
    return;
  }
  Batch batch;
  // The whole file is in memory before its first line runs, so a batch that changes or deletes its
  // own file carries on with the lines as they were read.
  batch.lines = split_lines(content);
  batch.params = std::move(params);
  // A batch with no commands must give 0 and not the status of whatever ran before it.
  status_ = 0;
  ++depth_;
  bool outer = in_launch_batch_;
  // Batches called from the launch batch inherit the mark wherever they lie; the old value is put
  // back afterwards so that the caller's own state returns.
  in_launch_batch_ = outer || in_hand_off_folder(host_path, menu::kBatchFile);
  while (!batch.stop && !exit_requested_ && batch.next < batch.lines.size() &&
         (line_bound_ == 0 || lines_run_ < line_bound_)) {
    // next moves on before the line runs, because "goto" overwrites it; moving it afterwards would
    // skip the first line after the label.
    std::string line = batch.lines[batch.next++];
    // Counted over all batches and never reset, so once the bound is reached the outer loops stop
    // as well.
    ++lines_run_;
    execute(line, &batch);
  }
  in_launch_batch_ = outer;
  --depth_;
}

}  // namespace cmd

// The player's terminal: screen-writer output, standard output, one key,
// and the terminal settings kept safe around child programs.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace launcher {

class Terminal {
 public:
  Terminal();   // notes the terminal's settings as they are now
  ~Terminal();  // sends what is waiting and puts the settings back

  // ---- screen writer (attribute 7; rows and columns from 0) ----
  void clear_screen();
  void place_cursor(int row, int col);
  void bell() { send("\a"); }
  void backspace() { send("\b"); }
  void carriage_return() { send("\r"); }
  void line_feed();                     // down one row, the column kept, scrolling at the bottom
  void put_char(uint8_t ch);            // the character's glyph

  void write_output(std::string_view bytes) { send(bytes); }  // as they are
  // Writes prompt, with the terminal already set to take one key without
  // echo, and reads that key (on a terminal all the bytes it sends); false
  // at the end of input or when an ending signal came.
  bool read_key(std::string_view prompt);

  void flush();                         // sends what is waiting
  void hand_over();                     // before a child: output sent, settings as they were noted
  void take_back();                     // after a child: settings put back, attribute 7 before the next output

 private:
  void send(std::string_view bytes);
  void attribute_once();
  bool owns_terminal() const;  // this process group is the terminal's foreground
  void put_back();             // the noted settings, when this process may set them

  static constexpr std::size_t kBufferSize = 1024;
  char buffer_[kBufferSize];
  std::size_t used_ = 0;
  int tty_ = -1;                 // the descriptor whose settings are kept; -1 when there is no terminal
  bool output_is_tty_ = false;
  bool attribute_known_ = false;
  struct termios saved_ {};
};

}  // namespace launcher

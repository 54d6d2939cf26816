// The hand-off folder of this launcher session (MENUTEMP for the shell, the
// launch batch and the command interpreter).
//
// MENUTEMP set: that folder, refused when other users can write into it,
// since the launch batch found there is run as this user. MENUTEMP unset or
// empty: a folder of this session's own, made inside the user's private
// folder (pc::private_temp_dir) so that two log-ins of one user never share
// hand-off files; MENUTEMP names it for the children, and it goes when the
// session ends. When the private folder holds TAVEDIT.EXE (or a link to
// it), the session folder gets a link to it. MENUTEMP_HOST gives the
// children the folder's host path, for host programs that cannot read a
// DOS path.
//
// The launcher holds a lock on its session folder while it lives: a session
// folder whose lock is free is one of a launcher that was killed before it
// could remove it, and the next launcher of the user (or an uninstall)
// removes it.
#pragma once

#include <string>

namespace launcher {

class HandOffFolder {
 public:
  HandOffFolder() = default;
  HandOffFolder(const HandOffFolder&) = delete;
  HandOffFolder& operator=(const HandOffFolder&) = delete;
  ~HandOffFolder();  // removes the session folder with everything in it

  // false, with the reason in *error, when MENUTEMP is refused or the
  // session folder cannot be made. *warning tells of a TAVEDIT.EXE that
  // could not be linked: a warning, not an error, so it comes apart from
  // error and beside a true (the session goes on without the editor). Either
  // may be nullptr; warning is left as it is when there is none.
  [[nodiscard]] bool settle(std::string* error, std::string* warning);

  // At an end by a signal: the hand-off files in MENUTEMP go too.
  void remove_hand_off_files() const;

  const std::string& dos_path() const { return dos_; }  // MENUTEMP as the children see it

 private:
  [[nodiscard]] bool choose(std::string* error, std::string* warning);  // the folder for dos_, checked or made
  [[nodiscard]] bool make_session_folder(std::string* error, std::string* warning);
  bool make_locked_folder(const std::string& private_host, std::string& name);

  std::string dos_;
  std::string session_host_;  // host path of this session's own folder; "" when MENUTEMP was set
  int session_lock_ = -1;     // the session folder, open and locked while this launcher lives
};

}  // namespace launcher

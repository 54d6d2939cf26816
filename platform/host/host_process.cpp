#include "platform/host/host_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace host_process {

int run_and_wait(const char* path, char* const argv[]) {
  struct sigaction ignore {}, old_int {}, old_quit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  pid_t pid = fork();
  if (pid == 0) {
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    execv(path, argv);
    _exit(127);
  }
  int code = -1;
  if (pid > 0) {
    int status = 0;
    pid_t done;
    do {
      done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done == pid) {
      if (WIFEXITED(status)) code = WEXITSTATUS(status);
      else if (WIFSIGNALED(status)) code = 128 + WTERMSIG(status);
    }
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return code;
}

void drain_key_tail() {
  char rest[32];
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, 30) == 1 && (input.revents & POLLIN))
    if (read(STDIN_FILENO, rest, sizeof rest) <= 0) return;
}

}  // namespace host_process

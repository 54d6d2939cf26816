// A fault signal after catch_ending_signals: one sent by another process is
// recorded like any ending signal, one of the program's own still ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/host/ending_signals.h"
#include "platform/host/host_process.h"

namespace {

// The wait status of a child that runs body; killed after 10 s.
template <typename Body>
int status_of(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    body();
    _exit(0);
  }
  int status = 0;
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  ADD_FAILURE() << "the child did not end within 10 s";
  return status;
}

int g_restore_report = -1;  // the hook writes one byte here
void note_restore() {
  ssize_t ignored = write(g_restore_report, "r", 1);
  (void)ignored;
}

class SentFault : public ::testing::TestWithParam<int> {};

// Sent from outside (here by a child of the child), the signal is noted and
// the program goes on to end in order.
TEST_P(SentFault, IsRecordedAndTheProgramGoesOn) {
  int sig = GetParam();
  int status = status_of([sig] {
    host::catch_ending_signals();
    pid_t self = getpid();
    if (fork() == 0) {
      kill(self, sig);
      _exit(0);
    }
    for (int i = 0; i < 200 && !host::ending_signal(); ++i) usleep(10000);
    _exit(host::ending_signal() == sig ? 7 : 8);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
}

INSTANTIATE_TEST_SUITE_P(Faults, SentFault, ::testing::ValuesIn(host::kFaultSignals),
                         [](const ::testing::TestParamInfo<int>& info) { return "Signal" + std::to_string(info.param); });

// The program's own faults end it by the signal, after the restore hook:
// a faulting instruction, an abort, a raised signal. What took the signal
// before is the default action here (not a sanitizer's handler, which would
// report the fault instead of ending by it).
TEST(OwnFault, EndsTheProgramByTheSignalAfterTheRestore) {
  struct Case {
    const char* what;
    int sig;
    void (*fault)();
  };
  const Case cases[] = {
      {"a write into a read-only page", SIGSEGV,
       [] {
         void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         if (page == MAP_FAILED) _exit(3);
         *static_cast<volatile char*>(page) = 1;
       }},
      {"abort", SIGABRT, [] { abort(); }},
      {"a raised SIGBUS", SIGBUS, [] { raise(SIGBUS); }},
  };
  for (const Case& c : cases) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    g_restore_report = report[1];
    int status = status_of([&c] {
      for (int sig : host::kFaultSignals) signal(sig, SIG_DFL);
      host::catch_ending_signals();
      host::on_own_fault(note_restore);
      c.fault();
    });
    close(report[1]);
    char got = 0;
    EXPECT_EQ(read(report[0], &got, 1), 1) << c.what << ": the restore hook did not run";
    close(report[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << c.what << ": status " << status;
  }
}

}  // namespace

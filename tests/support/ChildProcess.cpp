/*
 * Starts, watches and ends child processes with POSIX calls and collects what they write to pipes.
 * Start forks and stores the pid; Running and Stop reap the child and set the pid back to -1, so a
 * positive pid stands for a child not yet waited for. RunCommand works without the class: it
 * spawns, drains standard output to its end and only then waits.
 */
#include "support/ChildProcess.h"

#include "support/ExecVector.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& extraEnv,
                         int keepFd) {
  const ExecVector argv(args);
  const ExecVector envp = ExecVector::EnvironmentWith(extraEnv);
  // Clears close-on-exec so the descriptor survives execvpe under the same number; the flag stays
  // cleared in the parent too.
  if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // A test that aborts must not leave its display behind, nor hold CTest's output pipe open.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl. One that died between fork and
    // prctl has already been replaced as parent, which this comparison catches.
    if (getppid() != parent) _exit(127);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execvpe(argv.Data()[0], argv.Data(), envp.Data());
    _exit(127);
  }
  return pid_ > 0;
}

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // This call reaps a finished child, after which the system may reuse its pid; forgetting it
  // keeps Stop from signalling an unrelated process.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

CommandResult RunCommand(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const ExecVector argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv.Data()[0], &actions, nullptr, argv.Data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before the read loop, or read would never report end of
  // file.
  close(pipeFds[1]);
  CommandResult result;
  char buffer[4096];
  for (ssize_t n; error == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.output.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  if (error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string ReadLineWithin(int fd, std::chrono::milliseconds deadline) {
  std::string line;
  const auto until = std::chrono::steady_clock::now() + deadline;
  // Polls in slices of 100 ms, so the wait can overrun the deadline by about one slice. Reading
  // single bytes leaves whatever follows the line feed in the pipe.
  while (std::chrono::steady_clock::now() < until) {
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

}  // namespace testsupport

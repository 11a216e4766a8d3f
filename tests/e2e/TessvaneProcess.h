// The real tessvane executable started by a test, in a process group of its own so that its
// engine sub-processes can be found and stopped with it. Use from the test's main thread; the
// destructor stops and reaps whatever is still running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/DevTools.h"

namespace e2e {

// A user other than the test's own for the program to run as.
struct RunAs {
  uid_t uid;
  gid_t gid;
};

class TessvaneProcess {
 public:
  // `executable` is started with `arguments` and the test's environment plus `environment`, as
  // `user` when given (the test must then run as root); its output goes to a log file that Log()
  // returns.
  TessvaneProcess(const std::string& executable, const std::map<std::string, std::string>& environment,
                  std::optional<RunAs> user = std::nullopt, const std::vector<std::string>& arguments = {});
  ~TessvaneProcess();
  TessvaneProcess(const TessvaneProcess&) = delete;
  TessvaneProcess& operator=(const TessvaneProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit code once the process has ended, or nothing when `deadline` passes first.
  std::optional<int> WaitForExit(std::chrono::milliseconds deadline);
  // Live (not zombie) processes of the group other than the main process.
  std::vector<pid_t> SubProcesses() const;
  // Summed proportional set size of the process and its sub-processes, in KiB.
  long TreePss() const;
  // The same of the memory the processes made (anonymous and shared memory), without the pages of
  // files they map: a library's pages are shared with every other program that maps it, so their
  // share in this tree moves as other programs start and end (another suite's engine beside this
  // one moved it by 100 MiB).
  long TreeMadePss() const;
  // Each process's made memory (as TreeMadePss) in KiB with its pid and engine role ("main", "zygote",
  // "gpu-process" ...; a renderer forked from a zygote reads as one), for a message that has to say
  // which process grew.
  std::string MadePssByProcess() const;
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  std::string log_path_;
  // What the program and every sub-process carry in their environment, as NAME=VALUE.
  std::string marker_;
};

// The proportional set size of one process (/proc/PID/smaps_rollup), in KiB; 0 when it is gone.
long PssOf(pid_t pid);
// The part of it that is anonymous or shared memory (Pss_Anon + Pss_Shmem), in KiB.
long MadePssOf(pid_t pid);

// The executable a process runs (/proc/PID/exe).
std::string ExecutableOf(pid_t pid);

// Polls `condition` until it holds or `deadline` passes.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline);

// Polls `condition` for all of `span`: false as soon as it does not hold, so that something
// that must not happen is given the time to happen late.
bool HoldsFor(const std::function<bool()>& condition, std::chrono::milliseconds span);

// Polls the page of `devTools` whose address contains `part` until it has loaded and the engine
// has painted a frame of it since, as a player would see it; false when `deadline` passes first.
bool PagePainted(const testsupport::DevTools& devTools, const std::string& part, std::chrono::milliseconds deadline);

}  // namespace e2e

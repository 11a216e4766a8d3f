#include "e2e/TessvaneProcess.h"

#include "support/ExecVector.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <grp.h>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

constexpr std::chrono::milliseconds kPollInterval{50};

// Every process of a run, sub-processes included, carries this in its environment; it
// survives re-parenting, unlike the parent chain.
const char kRunMarkerName[] = "TESSVANE_E2E_RUN";

// The child of a multi-threaded test may only make async-signal-safe calls until it runs the
// program: another thread may have held the allocator's lock at the fork, and a child that
// allocated would then wait for it for good, silently. Everything it needs is made before the fork.
[[noreturn]] void ExecInChild(const char* executable, char* const* argv, char* const* envp, int log_fd,
                              std::optional<RunAs> user) {
  setpgid(0, 0);
  if (user && (setgroups(0, nullptr) != 0 || setgid(user->gid) != 0 || setuid(user->uid) != 0)) _exit(126);
  dup2(log_fd, STDOUT_FILENO);
  dup2(log_fd, STDERR_FILENO);
  execve(executable, argv, envp);
  _exit(127);
}

// Tells this test's runs apart from each other and from every other test process's.
std::string NewRunMarker() {
  static std::atomic<int> runs{0};
  return std::to_string(getpid()) + "-" + std::to_string(++runs);
}

char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto paren = line.rfind(')');
  return paren == std::string::npos || paren + 2 >= line.size() ? '?' : line[paren + 2];
}

bool CarriesMarker(pid_t pid, const std::string& marker) {
  std::ifstream environ("/proc/" + std::to_string(pid) + "/environ");
  for (std::string entry; std::getline(environ, entry, '\0');) {
    if (entry == marker) return true;
  }
  return false;
}

// A suite's CTest entry may name the graphics path all its runs take (TESSVANE_E2E_GRAPHICS=opengl):
// the player's settings file in the run's data folder names it, as a player's would, unless the
// test's own file names a path already. A folder made for it is private to the run's user, as the
// program makes it.
void NameTheSuitesGraphics(const std::map<std::string, std::string>& environment, std::optional<RunAs> user) {
  const char* path = std::getenv("TESSVANE_E2E_GRAPHICS");
  const auto config = environment.find("XDG_CONFIG_HOME");
  if (!path || !*path || config == environment.end()) return;
  mkdir(config->second.c_str(), 0700);
  const std::string file = config->second + "/tessvane.ini";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.find("Graphics=") != std::string::npos) return;
  const std::string line = std::string("Graphics=") + path + "\n";
  const auto section = text.find("[Settings]\n");
  if (section == std::string::npos) {
    text = "[Settings]\n" + line + text;
  } else {
    text.insert(section + std::string("[Settings]\n").size(), line);
  }
  std::ofstream(file) << text;
  if (!user) return;
  for (const std::string& made : {config->second, file}) chown(made.c_str(), user->uid, user->gid);
}

}  // namespace

TessvaneProcess::TessvaneProcess(const std::string& executable, const std::map<std::string, std::string>& environment,
                                 std::optional<RunAs> user, const std::vector<std::string>& arguments) {
  NameTheSuitesGraphics(environment, user);
  char pattern[] = "/tmp/tessvane-e2e-log-XXXXXX";
  const int log_fd = mkstemp(pattern);
  log_path_ = pattern;
  const std::string run = NewRunMarker();
  marker_ = std::string(kRunMarkerName) + "=" + run;
  std::map<std::string, std::string> changes = environment;
  changes[kRunMarkerName] = run;
  const testsupport::ExecVector envp = testsupport::ExecVector::EnvironmentWith(changes);
  std::vector<std::string> argStrings{executable};
  argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
  const testsupport::ExecVector argv(std::move(argStrings));
  pid_ = fork();
  if (pid_ == 0) ExecInChild(executable.c_str(), argv.Data(), envp.Data(), log_fd, user);
  setpgid(pid_, pid_);
  close(log_fd);
}

TessvaneProcess::~TessvaneProcess() {
  if (pid_ > 0) {
    for (pid_t sub : SubProcesses()) kill(sub, SIGKILL);
    kill(-pid_, SIGKILL);
    if (!exit_code_) waitpid(pid_, nullptr, 0);
  }
  unlink(log_path_.c_str());
}

std::optional<int> TessvaneProcess::WaitForExit(std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!exit_code_ && std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_)
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else
      std::this_thread::sleep_for(kPollInterval);
  }
  return exit_code_;
}

long TessvaneProcess::TreePss() const {
  long total = PssOf(pid_);
  for (pid_t pid : SubProcesses()) total += PssOf(pid);
  return total;
}

long TessvaneProcess::TreeMadePss() const {
  long total = MadePssOf(pid_);
  for (pid_t pid : SubProcesses()) total += MadePssOf(pid);
  return total;
}

namespace {

// The sum of the named fields of a process's /proc/PID/smaps_rollup, in KiB.
long RollupSum(pid_t pid, std::initializer_list<std::string_view> fields) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  long total = 0;
  for (std::string line; std::getline(rollup, line);) {
    for (std::string_view field : fields) {
      if (line.rfind(field, 0) == 0) total += std::atol(line.c_str() + field.size());
    }
  }
  return total;
}

// The --type= of a sub-process's command line: its role in the engine.
std::string RoleOf(pid_t pid) {
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
  for (std::string argument; std::getline(cmdline, argument, '\0');) {
    if (argument.rfind("--type=", 0) == 0) return argument.substr(7);
  }
  return "?";
}

}  // namespace

std::string TessvaneProcess::MadePssByProcess() const {
  std::string out = "main " + std::to_string(MadePssOf(pid_));
  for (pid_t pid : SubProcesses())
    out += ", " + RoleOf(pid) + " " + std::to_string(pid) + " " + std::to_string(MadePssOf(pid));
  return out;
}

long PssOf(pid_t pid) { return RollupSum(pid, {"Pss:"}); }

long MadePssOf(pid_t pid) { return RollupSum(pid, {"Pss_Anon:", "Pss_Shmem:"}); }

std::vector<pid_t> TessvaneProcess::SubProcesses() const {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  for (dirent* entry = proc ? readdir(proc) : nullptr; entry; entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0 || pid == pid_ || !CarriesMarker(pid, marker_)) continue;
    if (StateOf(pid) != 'Z') found.push_back(pid);
  }
  if (proc) closedir(proc);
  return found;
}

std::string TessvaneProcess::Log() const {
  std::ifstream log(log_path_);
  return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
}

std::string ExecutableOf(pid_t pid) {
  char target[4096];
  const ssize_t length = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, length) : std::string();
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool HoldsFor(const std::function<bool()>& condition, std::chrono::milliseconds span) {
  const auto until = std::chrono::steady_clock::now() + span;
  while (condition()) {
    if (std::chrono::steady_clock::now() >= until) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

// A document that has loaded may not have been painted yet. Each poll asks the page for two
// animation frames (the second runs only once the first was drawn), which leave a mark; a frame
// asked for while the engine still sets the page's view up may never come, so it is asked again.
bool PagePainted(const testsupport::DevTools& devTools, const std::string& part, std::chrono::milliseconds deadline) {
  const char* const painted =
      "(() => { if (document.readyState !== 'complete') return 'loading';"
      " if (window.tvPainted) return 'painted';"
      " requestAnimationFrame(() => requestAnimationFrame(() => { window.tvPainted = true; }));"
      " return 'asked'; })()";
  return Eventually(
      [&] {
        const auto page = devTools.PageWith(part);
        return page && devTools.Evaluate(*page, painted) == "painted";
      },
      deadline);
}

}  // namespace e2e

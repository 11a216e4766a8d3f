/*
 * Turns a ShellExecute request into a child process. Execute takes the verb "open" or none; a
 * target with a colon or slash goes to xdg-open, and any other is looked up on PATH and run. Both
 * ways spawn the child and hand its pid to Reap, whose thread waits for it. Only the xdg-open way
 * looks at the exit status, and it waits no longer than kOpenerFailureWindow for one.
 */
#include "Shell.h"

#include "Diagnostics.h"
#include "PlayerEnvironment.h"
#include "Text.h"

#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace win32 {
namespace {

constexpr INT_PTR kStarted = 42;

// Takes a raw wait status. Reap's -1 is tested first because it is not a real status, and an
// opener killed by a signal counts as a failure too.
INT_PTR CodeForOpenerExit(int status) {
  if (status == -1 || !WIFEXITED(status)) return SE_ERR_NOASSOC;
  switch (WEXITSTATUS(status)) {
    case 0: return kStarted;
    case 2: return SE_ERR_FNF;  // xdg-open: the file does not exist
    default: return SE_ERR_NOASSOC;
  }
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool Shell::IsProgramName(const std::string& file) {
  return file.find(':') == std::string::npos && file.find('/') == std::string::npos;
}

std::string Shell::FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The <= lets an empty last entry count: "/bin:" gives "/bin", then start is 5, equal to the
  // size, and the empty entry is searched as ".". Then start becomes 6 and the loop ends.
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

pid_t Shell::Spawn(const std::string& path, const std::vector<std::string>& args, const std::string& directory) {
  std::vector<char*> argv;
  // posix_spawn wants arrays of mutable char pointers, so the strings are copied here and must
  // stay alive and unchanged until it returns.
  std::vector<std::string> storage = args;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = PlayerEnvironment::Instance().ForPlayerPrograms();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = -1;
  const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

std::future<int> Shell::Reap(pid_t pid) {
  std::promise<int> exited;
  std::future<int> status = exited.get_future();
  std::thread([pid, exited = std::move(exited)]() mutable {
    int status = 0;
    pid_t done = -1;
    // A signal handled on this thread can interrupt the wait, which is then simply repeated.
    while ((done = waitpid(pid, &status, 0)) == -1 && errno == EINTR) {
    }
    if (done != pid) Diagnose("ShellExecuteW", "could not wait for child " + std::to_string(pid));
    exited.set_value(done == pid ? status : -1);
  }).detach();
  return status;
}

INT_PTR Shell::RunProgram(const std::string& path, const std::string& parameters, const std::string& directory) {
  std::vector<std::string> args{path};
  if (!parameters.empty()) args.push_back(parameters);
  const pid_t pid = Spawn(path, args, directory);
  if (pid < 0) {
    Diagnose("ShellExecuteW", "could not start " + path);
    return SE_ERR_ACCESSDENIED;
  }
  // The future can be dropped: one that comes from a promise does not block when destroyed, unlike
  // one from std::async.
  Reap(pid);
  return kStarted;
}

INT_PTR Shell::OpenWithDesktop(const std::string& address) {
  const std::string opener = FindOnPath("xdg-open");
  if (opener.empty()) {
    Diagnose("ShellExecuteW", "xdg-open is not on PATH");
    return SE_ERR_NOASSOC;
  }
  const pid_t pid = Spawn(opener, {opener, address}, {});
  if (pid < 0) {
    Diagnose("ShellExecuteW", "could not start " + opener);
    return SE_ERR_NOASSOC;
  }
  std::future<int> exit = Reap(pid);
  // On a timeout the detached thread keeps waiting, so the opener is still reaped when it ends
  // later.
  if (exit.wait_for(kOpenerFailureWindow) == std::future_status::timeout) return kStarted;
  const INT_PTR code = CodeForOpenerExit(exit.get());
  if (code <= 32) Diagnose("ShellExecuteW", "xdg-open could not open " + address);
  return code;
}

INT_PTR Shell::Execute(LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory) {
  const std::string verb = ToUtf8(operation);
  if (!verb.empty() && verb != "open") {
    Diagnose("ShellExecuteW", "unsupported verb " + verb);
    return SE_ERR_NOASSOC;
  }
  const std::string target = ToUtf8(file);
  if (target.empty()) {
    Diagnose("ShellExecuteW", "no file given");
    return SE_ERR_FNF;
  }
  if (!IsProgramName(target)) return OpenWithDesktop(target);
  const std::string program = FindOnPath(target);
  if (program.empty()) {
    Diagnose("ShellExecuteW", "no program named " + target + " on PATH");
    return SE_ERR_FNF;
  }
  return RunProgram(program, ToUtf8(parameters), ToFsPath(directory));
}

}  // namespace win32

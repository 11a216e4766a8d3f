#include "support/RendererProcesses.h"

#include "support/ProcFile.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace testsupport {

namespace {

// Parent and state from /proc/PID/stat; the command name in parentheses may hold spaces.
bool ReadStat(pid_t pid, pid_t& parent, char& state) {
  const std::string stat = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 4 >= stat.size()) return false;
  state = stat[close + 2];
  parent = static_cast<pid_t>(std::atoi(stat.c_str() + close + 4));
  return true;
}

bool HasArgument(pid_t pid, const std::string& argument) {
  std::string arguments = ReadProcFile("/proc/" + std::to_string(pid) + "/cmdline");
  for (char& c : arguments)
    if (c == '\0') c = ' ';
  return (arguments + " ").find(argument + " ") != std::string::npos;
}

// The engine forks renderers from its zygote without a new command line: a child of the
// zygote for sandboxable processes that still reads --type=zygote is a renderer (the other
// zygote's children are utility processes).
bool IsRenderer(pid_t pid, pid_t parent) {
  return HasArgument(pid, "--type=renderer") ||
         (HasArgument(pid, "--type=zygote") && HasArgument(parent, "--type=zygote") &&
          !HasArgument(parent, "--no-zygote-sandbox"));
}

}  // namespace

std::vector<pid_t> RendererProcesses(pid_t root) {
  std::map<pid_t, pid_t> parentOf;
  std::set<pid_t> zombies;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
    pid_t parent = 0;
    char state = 0;
    if (pid <= 0 || !ReadStat(pid, parent, state)) continue;
    parentOf[pid] = parent;
    if (state == 'Z') zombies.insert(pid);
  }
  std::vector<pid_t> renderers;
  for (const auto& [pid, parent] : parentOf) {
    bool below = false;
    for (pid_t up = parent; up > 1 && !below; up = parentOf.count(up) ? parentOf[up] : 0) below = up == root;
    if (below && !zombies.count(pid) && IsRenderer(pid, parent)) renderers.push_back(pid);
  }
  return renderers;
}

int SignalRenderers(pid_t root, int signal) {
  int signalled = 0;
  for (pid_t pid : RendererProcesses(root)) signalled += kill(pid, signal) == 0 ? 1 : 0;
  return signalled;
}

}  // namespace testsupport

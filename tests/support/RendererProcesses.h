// Finds the engine's renderer processes below a process, to end them as a crash would. Stateless;
// reads /proc on the calling thread.
#pragma once

#include <sys/types.h>

#include <vector>

namespace testsupport {

// Live renderer processes below `root`: those started with --type=renderer and those the
// engine's zygote forked.
std::vector<pid_t> RendererProcesses(pid_t root);

// Sends `signal` to every renderer below `root`; the number of processes signalled.
int SignalRenderers(pid_t root, int signal);

}  // namespace testsupport

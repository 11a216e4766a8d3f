// Checks of the engine's thread contracts, for the program's handlers; any thread may check.
//
// A handler the engine calls only on its UI thread opens with CEF_REQUIRE_UI_THREAD(). Called on
// another thread, the check names the place on stderr and stops the process, so a broken contract
// is found where it happens rather than as a rare race. The check runs in builds without NDEBUG
// and in builds that define DCHECK_ALWAYS_ON (the sanitizer build and the tests' copies of the
// program do); elsewhere it compiles to nothing.
#ifndef CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_
#define CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_

#include <cstdio>
#include <cstdlib>

#include "include/cef_task.h"

#if !defined(NDEBUG) || defined(DCHECK_ALWAYS_ON)
#define CEF_REQUIRE_THREAD(id, name) cef_helpers::RequireThread(id, name, __FILE__, __LINE__)
#else
#define CEF_REQUIRE_THREAD(id, name) ((void)0)
#endif

#define CEF_REQUIRE_UI_THREAD() CEF_REQUIRE_THREAD(TID_UI, "UI")

namespace cef_helpers {

inline void RequireThread(CefThreadId id, const char* name, const char* file, int line) {
  if (CefCurrentlyOn(id)) return;
  std::fprintf(stderr, "%s:%d: called off the engine's %s thread\n", file, line, name);
  std::abort();
}

}  // namespace cef_helpers

#endif  // CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_

// The outcome of one DevTools method run on a page, as SimpleDevToolsObserver hands it to a window.
// A plain value; made on the engine's thread and owned, once posted, by the window that receives it.
#pragma once

#include <string>

struct DevToolsAnswer {
  int id = 0;  // what ExecuteDevToolsMethod answered when the method was run
  bool success = false;
  std::string json;  // the result object, or the error object ({"code", "message"}), UTF-8
};

// Which pages may reach the player's files, whatever switches the engine runs with: only a file:
// page (the bundled demo portal) may load or open a file: address; the program's own loads (LoadURL,
// a browser's first address) are not a page's doing and may go anywhere. Pure; any thread.
#pragma once

#include <string>

#include "include/internal/cef_types.h"

class LocalFileRule {
 public:
  // Whether a page showing `current` may navigate one of its frames to `target`, the navigation
  // having come about as `transition` says.
  static bool AllowsNavigation(const std::wstring& current, const std::wstring& target,
                               cef_transition_type_t transition);
  // Whether a request for `target` may be made, `referrer` being the document that asked (empty
  // for the program's own loads) and `first_party` the top-level page it is for.
  static bool AllowsRequest(const std::wstring& target, const std::wstring& referrer, const std::wstring& first_party);
};

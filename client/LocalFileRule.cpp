#include "client/LocalFileRule.h"

namespace {

bool IsFile(const std::wstring& url) { return url.rfind(L"file:", 0) == 0; }

// A document of any scheme but file: a web page, or one it made (data:, about:blank, an opaque
// origin, which the engine names "null").
bool IsNonFileDocument(const std::wstring& url) { return !url.empty() && !IsFile(url); }

bool IsProgramsOwn(cef_transition_type_t transition) {
  return (transition & TT_SOURCE_MASK) == TT_EXPLICIT && !(transition & TT_FORWARD_BACK_FLAG);
}

}  // namespace

// A script's navigation without a click counts as a redirect, so redirects from a file: page pass
// too; a server's redirect to a file: address the engine refuses by itself.
bool LocalFileRule::AllowsNavigation(const std::wstring& current, const std::wstring& target,
                                     cef_transition_type_t transition) {
  return !IsFile(target) || IsProgramsOwn(transition) || IsFile(current);
}

bool LocalFileRule::AllowsRequest(const std::wstring& target, const std::wstring& referrer,
                                  const std::wstring& first_party) {
  return !IsFile(target) || (!IsNonFileDocument(referrer) && !IsNonFileDocument(first_party));
}

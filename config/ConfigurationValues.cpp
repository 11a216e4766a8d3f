/*
 * Turns the build configuration's macros into the constants and the login address. A configured
 * login address wins; otherwise the demo page's path becomes a file address.
 */
#include "config/ConfigurationValues.h"

#include <cctype>
#include <cstring>
#include <cwchar>

#include "BuildConfig.h"
#include "config/ExecutableFolder.h"
#include "include/cef_base.h"

// The header's extern declarations give these constants external linkage; without that include,
// const would keep them local to this file.
const POINT LOGIN_BROWSER_OFFSET = {497, TESSVANE_LOGIN_Y};
const SIZE LOGIN_BROWSER_SIZE = {610, 390};

const wchar_t* const OFFICIAL_SITE_URL = L"http://" TESSVANE_SITE_HOST;
const char* const PROGRAM_VERSION = TESSVANE_VERSION;

const wchar_t* const RECHARGE_PAGE_URL = L"http://" TESSVANE_SITE_HOST L"/media.php?s=/Pay/index.html";

namespace {

// Percent-encodes what a file address cannot carry as it is (spaces, '#', '?', non-ASCII).
std::wstring FileUrl(const std::wstring& path) {
  static const char kKeep[] = "-._~/!$&'()*+,;=:@";
  std::wstring url = L"file://";
  for (unsigned char byte : CefString(path).ToString()) {
    // strchr also matches the terminating zero, so a zero byte is ruled out first.
    if (std::isalnum(byte) || (byte && std::strchr(kKeep, byte))) {
      url += static_cast<wchar_t>(byte);
      continue;
    }
    // Holds the percent sign, two hex digits and the terminator; a space becomes %20.
    wchar_t escape[4];
    std::swprintf(escape, 4, L"%%%02X", byte);
    url += escape;
  }
  return url;
}

std::wstring ComputeLoginPageUrl() {
  const std::wstring configured = TESSVANE_LOGIN_URL;
  if (!configured.empty()) return configured;
  return FileUrl(GetExecutableFolder() + TESSVANE_DEMO_LOGIN_PAGE);
}

}  // namespace

const std::wstring& LoginPageUrl() {
  // Computed on the first call; the reference stays valid until the program's statics are
  // destroyed.
  static const std::wstring url = ComputeLoginPageUrl();
  return url;
}

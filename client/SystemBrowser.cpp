/*
 * Opens addresses through the shell. A pop-up target must first parse and carry a listed scheme;
 * OpenWebPage goes straight to the shell and has a fallback.
 */
#include "client/SystemBrowser.h"

#include <windows.h>
#include <shellapi.h>

#include "include/cef_parser.h"

namespace {

// Matched whole and exactly, so a scheme such as file is refused.
const wchar_t* const kSafeSchemes[] = {L"http", L"https", L"mailto"};

bool IsSafeScheme(const std::wstring& scheme) {
  for (const wchar_t* safe : kSafeSchemes) {
    if (scheme == safe) return true;
  }
  return false;
}

}  // namespace

bool IsShellSafeAddress(const std::wstring& address) {
  // A leading dash would read as an option to the program that opens the address.
  if (address.empty() || address.front() == L'-') return false;
  CefURLParts parts;
  if (!CefParseURL(address, parts)) return false;
  return IsSafeScheme(CefString(&parts.scheme).ToWString());
}

void OpenWebPage(const std::wstring& address) {
  HINSTANCE result = ShellExecuteW(NULL, L"open", address.c_str(), NULL, NULL, SW_SHOW);
  // ShellExecuteW reports success with a value above 32; the HINSTANCE is just a number to
  // compare, not a module handle.
  if (reinterpret_cast<INT_PTR>(result) > 32) return;
  ShellExecuteW(NULL, L"open", L"iexplore", address.c_str(), NULL, SW_SHOW);
}

void OpenPopupTarget(const std::wstring& address) {
  if (!IsShellSafeAddress(address)) return;
  ShellExecuteW(NULL, L"open", address.c_str(), NULL, NULL, SW_SHOW);
}

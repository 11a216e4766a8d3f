/*
 * Answers questions about an address by unwrapping it, letting the engine's parser split it, and
 * reading the scheme or host from the parts. An address the parser refuses is no web address and
 * has an empty host and site.
 */
#include "client/WebAddress.h"

#include <cwctype>

#include "include/cef_parser.h"

namespace {

const wchar_t* const kWebSchemes[] = {L"http", L"https", L"ws", L"wss"};
// Schemes whose addresses carry the origin of the document that made them after the colon.
const wchar_t* const kWrappingSchemes[] = {L"blob:", L"filesystem:"};

// The address `url` names its origin by.
std::wstring Unwrapped(const std::wstring& url) {
  for (const wchar_t* scheme : kWrappingSchemes) {
    const std::wstring prefix = scheme;
    if (url.rfind(prefix, 0) == 0) return url.substr(prefix.size());
  }
  return url;
}

bool Parse(const std::wstring& url, CefURLParts& parts) { return CefParseURL(CefString(Unwrapped(url)), parts); }

}  // namespace

bool IsWebAddress(const std::wstring& url) {
  CefURLParts parts;
  if (!Parse(url, parts)) return false;
  const std::wstring scheme = CefString(&parts.scheme).ToWString();
  for (const wchar_t* web : kWebSchemes)
    if (scheme == web) return true;
  return false;
}

std::wstring HostOf(const std::wstring& url) {
  CefURLParts parts;
  if (!Parse(url, parts)) return std::wstring();
  std::wstring host = CefString(&parts.host).ToWString();
  if (host.size() > 2 && host.front() == L'[' && host.back() == L']') host = host.substr(1, host.size() - 2);
  for (wchar_t& c : host) c = static_cast<wchar_t>(std::towlower(c));
  return host;
}

std::wstring SiteOf(const std::wstring& url) {
  CefURLParts parts;
  if (!Parse(url, parts)) return std::wstring();
  // Tested before the host, because a local file usually has none and would otherwise end up with
  // the empty site.
  if (CefString(&parts.scheme).ToWString() == L"file") return L"file:";
  const std::wstring host = HostOf(url);
  return host.empty() ? std::wstring() : CefGetRegistrableDomain(CefString(host)).ToWString();
}

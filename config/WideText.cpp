#include "config/WideText.h"

#include <cwctype>

#include "include/cef_base.h"

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::string Utf8(const std::wstring& text) { return CefString(text).ToString(); }

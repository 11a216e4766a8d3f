/*
 * Keeps one profile name for the whole process and marks window texts with it. Select stores the
 * name as given, so IsValidName has to be asked first.
 */
#include "config/Profile.h"

#include <algorithm>

namespace {

bool IsNameCharacter(wchar_t c) {
  // Plain ranges keep out the accented letters a locale-aware test could accept.
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_';
}

}  // namespace

bool Profile::IsValidName(const std::wstring& name) {
  return !name.empty() && name.size() <= kMaxNameLength && name.front() != L'-' &&
         std::all_of(name.begin(), name.end(), IsNameCharacter);
}

void Profile::Select(const std::wstring& name) { Selected() = name; }

const std::wstring& Profile::Name() { return Selected(); }

std::wstring Profile::Marked(const std::wstring& text) {
  return Selected().empty() ? text : text + L" (" + Selected() + L")";
}

std::wstring& Profile::Selected() {
  static std::wstring name;
  return name;
}

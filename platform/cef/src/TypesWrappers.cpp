// Copy and free helpers of the settings structs; run on whichever thread
// copies the struct, which owns its strings.
#include "include/internal/cef_types_wrappers.h"
#include "include/internal/cef_win.h"

namespace {

// The set functions below empty dst before they call this, so it never meets a pointer that
// belongs to another struct.
void CopyString(const cef_string_t& src, cef_string_t* dst) { cef_string_set(src.str, src.length, dst); }

}  // namespace

// A string member added to the struct has to be named here and in both steps of set.
void CefSettingsTraits::clear(struct_type* s) {
  for (cef_string_t* str : {&s->browser_subprocess_path, &s->cache_path, &s->user_data_path, &s->locale})
    cef_string_clear(str);
}

// dst must not own strings on entry, because the assignment overwrites their pointers without
// releasing them. It must also be a different struct from src, whose strings would otherwise be
// emptied before they are copied.
void CefSettingsTraits::set(const struct_type* src, struct_type* dst) {
  *dst = *src;
  // The assignment left src's string pointers in dst. They are emptied before the copying, so that
  // the two structs never own the same buffer.
  dst->browser_subprocess_path = dst->cache_path = dst->user_data_path = dst->locale = cef_string_t{};
  CopyString(src->browser_subprocess_path, &dst->browser_subprocess_path);
  CopyString(src->cache_path, &dst->cache_path);
  CopyString(src->user_data_path, &dst->user_data_path);
  CopyString(src->locale, &dst->locale);
}

void CefBrowserSettingsTraits::clear(struct_type* s) { cef_string_clear(&s->default_encoding); }

void CefBrowserSettingsTraits::set(const struct_type* src, struct_type* dst) {
  *dst = *src;
  dst->default_encoding = cef_string_t{};
  CopyString(src->default_encoding, &dst->default_encoding);
}

namespace {

// Both clear and set walk this table, so a string member left out would be neither freed nor
// copied.
constexpr cef_string_t cef_urlparts_t::*kUrlPartMembers[] = {
    &cef_urlparts_t::spec,     &cef_urlparts_t::scheme, &cef_urlparts_t::username,
    &cef_urlparts_t::password, &cef_urlparts_t::host,   &cef_urlparts_t::port,
    &cef_urlparts_t::origin,   &cef_urlparts_t::path,   &cef_urlparts_t::query,
};

}  // namespace

void CefURLPartsTraits::clear(struct_type* s) {
  for (auto member : kUrlPartMembers) cef_string_clear(&(s->*member));
}

void CefURLPartsTraits::set(const struct_type* src, struct_type* dst) {
  for (auto member : kUrlPartMembers) {
    dst->*member = cef_string_t{};
    CopyString(src->*member, &(dst->*member));
  }
}

void CefWindowInfoTraits::clear(struct_type* s) { cef_string_clear(&s->window_name); }

// Only window_name gets a copy of its own; parent_window is carried over as a plain handle, so
// both structs name the same window.
void CefWindowInfoTraits::set(const struct_type* src, struct_type* dst) {
  *dst = *src;
  dst->window_name = cef_string_t{};
  CopyString(src->window_name, &dst->window_name);
}

void CefWindowInfo::SetAsChild(HWND parent, RECT rect) {
  style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE;
  parent_window = parent;
  x = rect.left;
  y = rect.top;
  // A RECT's right and bottom edges lie just outside it, so left 10 and right 110 give a width of
  // 100.
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
}

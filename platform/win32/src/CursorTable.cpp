/*
 * Turns system cursor names into numeric handles and those handles into Qt cursor shapes. Load
 * makes a handle, Shape reverses it, and Apply puts the shape on the widget of the window last
 * given to SetTarget. Target and current cursor are globals without a lock, so calls must stay on
 * one thread.
 */
#include "CursorTable.h"

#include "WindowRegistry.h"

#include <QWidget>
#include <map>

namespace win32 {
namespace {

// IDC_* names are small integers cast to pointers, so their numeric value can serve as a map key.
ULONG_PTR Id(LPCWSTR name) { return reinterpret_cast<ULONG_PTR>(name); }

const std::map<ULONG_PTR, Qt::CursorShape>& Shapes() {
  static const std::map<ULONG_PTR, Qt::CursorShape> table = {
      {Id(IDC_ARROW), Qt::ArrowCursor},        {Id(IDC_IBEAM), Qt::IBeamCursor},
      {Id(IDC_WAIT), Qt::WaitCursor},          {Id(IDC_CROSS), Qt::CrossCursor},
      {Id(IDC_UPARROW), Qt::UpArrowCursor},    {Id(IDC_SIZENWSE), Qt::SizeFDiagCursor},
      {Id(IDC_SIZENESW), Qt::SizeBDiagCursor}, {Id(IDC_SIZEWE), Qt::SizeHorCursor},
      {Id(IDC_SIZENS), Qt::SizeVerCursor},     {Id(IDC_SIZEALL), Qt::SizeAllCursor},
      {Id(IDC_NO), Qt::ForbiddenCursor},       {Id(IDC_HAND), Qt::PointingHandCursor},
      {Id(IDC_APPSTARTING), Qt::BusyCursor},   {Id(IDC_HELP), Qt::WhatsThisCursor},
  };
  return table;
}

const std::map<int, LPCWSTR>& HitTestCursors() {
  static const std::map<int, LPCWSTR> table = {
      {HTLEFT, IDC_SIZEWE},       {HTRIGHT, IDC_SIZEWE},        {HTTOP, IDC_SIZENS},
      {HTBOTTOM, IDC_SIZENS},     {HTTOPLEFT, IDC_SIZENWSE},    {HTBOTTOMRIGHT, IDC_SIZENWSE},
      {HTTOPRIGHT, IDC_SIZENESW}, {HTBOTTOMLEFT, IDC_SIZENESW},
  };
  return table;
}

// Cursor handles sit in their own numeric range so they never collide with icons.
constexpr ULONG_PTR kBase = 0x50000;

HWND g_target = nullptr;
HCURSOR g_current = nullptr;

}  // namespace

HCURSOR CursorTable::Load(LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const ULONG_PTR id = Id(name);
  // IDC_ARROW is 32512 (0x7F00), so its handle is 0x57F00.
  return Shapes().count(id) ? reinterpret_cast<HCURSOR>(kBase + id) : nullptr;
}

bool CursorTable::Shape(HCURSOR cursor, Qt::CursorShape* shape) {
  // A null or too small handle wraps to a huge unsigned value, which is not in the table.
  const auto it = Shapes().find(reinterpret_cast<ULONG_PTR>(cursor) - kBase);
  if (it == Shapes().end()) return false;
  *shape = it->second;
  return true;
}

HCURSOR CursorTable::ForHitTest(int hitTest) {
  const auto it = HitTestCursors().find(hitTest);
  // Areas without a sizing cursor, such as HTCAPTION, get the arrow.
  return Load(it == HitTestCursors().end() ? IDC_ARROW : it->second);
}

void CursorTable::SetTarget(HWND hwnd) { g_target = hwnd; }

HWND CursorTable::Target() { return g_target; }

// Returns the previous cursor, as SetCursor does. The new one is recorded even when there is no
// widget to show it on or its handle is unknown; in both cases no widget changes. A null cursor
// hides the pointer.
HCURSOR CursorTable::Apply(HCURSOR cursor) {
  const HCURSOR previous = g_current;
  g_current = cursor;
  auto window = WindowRegistry::Instance().Find(g_target);
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (!window || !window->widget) return previous;
  if (!cursor) shape = Qt::BlankCursor;
  if (cursor && !Shape(cursor, &shape)) return previous;
  if (window->widget->cursor().shape() != shape) window->widget->setCursor(shape);
  return previous;
}

}  // namespace win32

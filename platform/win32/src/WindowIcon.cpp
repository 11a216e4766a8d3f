/*
 * Chooses the icon a window shows and hands it to its widget, clearing the native window's icon
 * when there is none.
 */
#include "WindowIcon.h"

#include "ClassRegistry.h"
#include "IconRegistry.h"
#include "X11Probe.h"

#include <QWidget>

namespace win32 {

HICON WindowIcon::Shown(const Window& window) {
  if (window.bigIcon) return window.bigIcon;
  if (window.smallIcon) return window.smallIcon;
  // Adopted windows have no class.
  if (!window.cls) return nullptr;
  const ClassRegistry& classes = ClassRegistry::Instance();
  if (const HICON big = classes.IconOf(*window.cls, GCLP_HICON)) return big;
  return classes.IconOf(*window.cls, GCLP_HICONSM);
}

void WindowIcon::Apply(Window& window) {
  if (!window.widget) return;
  const HICON shown = Shown(window);
  window.widget->setWindowIcon(IconRegistry::Instance().Icon(shown));
  // Qt leaves the last image on the native window when it is given none.
  const WId native = window.widget->internalWinId();
  if (!shown && native && !window.IsChild()) X11Probe::RemoveIcon(native);
}

}  // namespace win32

#include "WindowIcon.h"

#include "ClassRegistry.h"
#include "IconRegistry.h"

#include <QWidget>

namespace win32 {

HICON WindowIcon::Shown(const Window& window) {
  if (window.bigIcon) return window.bigIcon;
  if (window.smallIcon) return window.smallIcon;
  if (!window.cls) return nullptr;
  const ClassRegistry& classes = ClassRegistry::Instance();
  if (const HICON big = classes.IconOf(*window.cls, GCLP_HICON)) return big;
  return classes.IconOf(*window.cls, GCLP_HICONSM);
}

void WindowIcon::Apply(Window& window) {
  if (!window.widget) return;
  window.widget->setWindowIcon(IconRegistry::Instance().Icon(Shown(window)));
}

}  // namespace win32

/*
 * Stores its own rectangle, then lays out its flowing children from left to right.
 */
#include "HorizontalLayoutUI.h"

namespace DuiLib {

LPCTSTR CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

void CHorizontalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  LayoutInLine(false);
}

}  // namespace DuiLib

/*
 * Looks up a layout element name in a static table and returns a new control from the matching
 * maker.
 */
#include "ControlFactory.h"

#include <cwchar>

#include "ButtonUI.h"
#include "ContainerUI.h"
#include "HorizontalLayoutUI.h"
#include "LabelUI.h"
#include "OptionUI.h"
#include "TextUI.h"
#include "VerticalLayoutUI.h"

namespace DuiLib {

CControlUI* ControlFactory::Create(LPCTSTR pstrClass) {
  struct Maker {
    LPCTSTR name;
    CControlUI* (*make)();
  };
  // The explicit return type lets each lambda convert to the one function pointer type that Maker
  // holds.
  static const Maker kMakers[] = {
      {L"Control", []() -> CControlUI* { return new CControlUI; }},
      {L"Container", []() -> CControlUI* { return new CContainerUI; }},
      {L"VerticalLayout", []() -> CControlUI* { return new CVerticalLayoutUI; }},
      {L"HorizontalLayout", []() -> CControlUI* { return new CHorizontalLayoutUI; }},
      {L"Label", []() -> CControlUI* { return new CLabelUI; }},
      {L"Text", []() -> CControlUI* { return new CTextUI; }},
      {L"Button", []() -> CControlUI* { return new CButtonUI; }},
      {L"Option", []() -> CControlUI* { return new COptionUI; }},
  };
  for (const Maker& maker : kMakers) {
    // The match is exact and case-sensitive, and wcscmp needs a non-null name.
    if (wcscmp(maker.name, pstrClass) == 0) return maker.make();
  }
  return nullptr;
}

}  // namespace DuiLib

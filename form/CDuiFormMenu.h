// The skinned pop-up menu a title bar's menu button opens: rows of text, each with an optional check
// mark and key name, drawn from "FormMenu.xml". Created with new and opened by whoever shows it, on
// the main thread; the object deletes itself once its window is gone. It closes on Escape, on losing
// the activation (a click elsewhere) or on a choice; Up and Down move the highlight, Return chooses,
// and the choice reaches the owner as a posted WM_COMMAND carrying the item's id, after the menu has
// begun to close.
#pragma once

#include <string>
#include <vector>

#include "form/CXMLWnd.h"

class CDuiFormMenu : public CXMLWnd {
 public:
  struct Item {
    UINT id = 0;  // 0: a separator line
    std::wstring text;
    std::wstring shortcut;  // the key that does the same, shown at the row's end
    bool checked = false;
  };

  explicit CDuiFormMenu(std::vector<Item> items);
  ~CDuiFormMenu() override;

  // Opens the menu owned by hWndOwner with its top-left corner at pt (screen), moved as little as it
  // takes to stay inside the work area of that point's monitor, and activates it. Null, and the object
  // deleted, when the window cannot be made.
  HWND Popup(HWND hWndOwner, POINT pt);
  void InitWindow() override;

 protected:
  void OnFinalMessage(HWND hWnd) override;

 private:
  static const MessageRow kMessageRows[];

  void OnActivate(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(WPARAM wParam, LPARAM lParam);
  void OnMouseMove(WPARAM wParam, LPARAM lParam);
  void OnLButtonUp(WPARAM wParam, LPARAM lParam);

  // Takes the named attribute list of the layout; a list the skin lacks is reported once by name.
  void ApplyLook(CControlUI* pControl, LPCTSTR pstrList);
  CControlUI* MakeRow(const Item& item);
  SIZE MenuSize() const;
  // The row of a choosable item under pt (client coordinates), or -1.
  int RowAt(POINT pt);
  void Highlight(int nIndex);
  void Step(int nDelta);
  void Choose(int nIndex);
  void CloseOnce();

  std::vector<Item> m_items;
  CContainerUI* m_pList = nullptr;  // the layout's "menuitems"; the layout's tree owns it
  std::vector<CControlUI*> m_rows;  // owned by the layout's tree, one per item
  HWND m_hOwnerWnd = nullptr;
  int m_nHighlight = -1;
  bool m_bActivated = false;
  bool m_bClosing = false;
};

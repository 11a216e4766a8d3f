// The menu a right click in a browser shows, in place of the engine's own: only items that work
// inside a program window (no saving, no page source, no inspecting); window thread only. The
// menu is a child of the view and deletes itself once closed.
#pragma once

#include <QString>
#include <QWebEnginePage>
#include <vector>

class QWebEngineView;

namespace cefqt {

class ContextMenu {
 public:
  // What was under the pointer and what the page can do there.
  struct Target {
    bool canGoBack = false;
    bool canGoForward = false;
    bool editable = false;      // a text field or editable content
    bool hasSelection = false;  // selected text
    bool canCut = false, canCopy = false, canPaste = false, canSelectAll = false;
  };

  // One row of the menu; a separator when action is NoWebAction.
  struct Item {
    QWebEnginePage::WebAction action;
    QString text;
    bool enabled;
  };

  // Makes every right click in `view` show this menu.
  static void Install(QWebEngineView* view);

  // History and reload always; in a field cut, copy, paste and select all; on selected text
  // outside a field copy and select all.
  static std::vector<Item> ItemsFor(const Target& target);

 private:
  static void Show(QWebEngineView* view, const QPoint& position);
};

}  // namespace cefqt

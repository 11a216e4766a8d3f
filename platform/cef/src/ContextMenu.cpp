// The menu a right click in a browser shows; window thread only.
#include "ContextMenu.h"

#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace cefqt {

namespace {

using EditFlag = QWebEngineContextMenuRequest::EditFlag;

// Show recognises a separator by NoWebAction alone, so the empty text and the false flag are not
// read.
const ContextMenu::Item kSeparator{QWebEnginePage::NoWebAction, QString(), false};

// Copies the request's answers into plain values, so ItemsFor can choose the rows without a page
// or a request.
ContextMenu::Target TargetOf(QWebEnginePage& page, const QWebEngineContextMenuRequest& request) {
  const auto flags = request.editFlags();
  ContextMenu::Target target;
  target.canGoBack = page.history()->canGoBack();
  target.canGoForward = page.history()->canGoForward();
  target.editable = request.isContentEditable();
  target.hasSelection = !request.selectedText().isEmpty();
  target.canCut = flags.testFlag(EditFlag::CanCut);
  target.canCopy = flags.testFlag(EditFlag::CanCopy);
  target.canPaste = flags.testFlag(EditFlag::CanPaste);
  target.canSelectAll = flags.testFlag(EditFlag::CanSelectAll);
  return target;
}

}  // namespace

void ContextMenu::Install(QWebEngineView* view) {
  // Qt emits customContextMenuRequested only under this policy; under the default one the view
  // would handle the event itself.
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  // With the view as context object the connection ends with it, so the captured pointer cannot
  // outlive the view.
  QObject::connect(view, &QWidget::customContextMenuRequested, view,
                   [view](const QPoint& position) { Show(view, position); });
}

std::vector<ContextMenu::Item> ContextMenu::ItemsFor(const Target& target) {
  std::vector<Item> items{
      {QWebEnginePage::Back, QStringLiteral("Back"), target.canGoBack},
      {QWebEnginePage::Forward, QStringLiteral("Forward"), target.canGoForward},
      {QWebEnginePage::Reload, QStringLiteral("Reload"), true},
  };
  // An editable target wins over a selection: selected text in a field gives 3 + 1 + 4 = 8 rows,
  // the same text outside a field 3 + 1 + 2 = 6, and neither just the first 3.
  if (target.editable) {
    items.insert(items.end(), {kSeparator,
                               {QWebEnginePage::Cut, QStringLiteral("Cut"), target.canCut},
                               {QWebEnginePage::Copy, QStringLiteral("Copy"), target.canCopy},
                               {QWebEnginePage::Paste, QStringLiteral("Paste"), target.canPaste},
                               {QWebEnginePage::SelectAll, QStringLiteral("Select all"), target.canSelectAll}});
    return items;
  }
  if (!target.hasSelection) return items;
  items.insert(items.end(), {kSeparator,
                             {QWebEnginePage::Copy, QStringLiteral("Copy"), target.canCopy},
                             {QWebEnginePage::SelectAll, QStringLiteral("Select all"), target.canSelectAll}});
  return items;
}

void ContextMenu::Show(QWebEngineView* view, const QPoint& position) {
  QWebEnginePage* page = view->page();
  const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
  if (!page || !request) return;
  auto* menu = new QMenu(view);
  // popup returns while the menu is still open, so the menu lives on the heap; without this
  // attribute each right click would leave another child on the view.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const Item& item : ItemsFor(TargetOf(*page, *request))) {
    if (item.action == QWebEnginePage::NoWebAction) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.text);
    action->setEnabled(item.enabled);
    // The action is captured by value because the rows are gone once the loop ends, and the page
    // as context drops the connection if it is destroyed first.
    QObject::connect(action, &QAction::triggered, page,
                     [page, webAction = item.action] { page->triggerAction(webAction); });
  }
  menu->popup(view->mapToGlobal(position));
}

}  // namespace cefqt

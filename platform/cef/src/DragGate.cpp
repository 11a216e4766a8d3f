#include "DragGate.h"

#include <QDragEnterEvent>
#include <QMetaObject>
#include <QWidget>

#include "DragData.h"
#include "HandlerOf.h"
#include "include/cef_client.h"

namespace cefqt {

namespace {

uint32_t OperationsOf(Qt::DropActions actions) {
  uint32_t mask = DRAG_OPERATION_NONE;
  if (actions & Qt::CopyAction) mask |= DRAG_OPERATION_COPY;
  if (actions & Qt::LinkAction) mask |= DRAG_OPERATION_LINK;
  if (actions & Qt::MoveAction) mask |= DRAG_OPERATION_MOVE;
  return mask;
}

}  // namespace

DragGate::DragGate(QWidget* view, CefBrowser* browser) : ViewTreeWatcher(view), browser_(browser) {}

void DragGate::Watch(QWidget* view, CefBrowser* browser) {
  auto* gate = new DragGate(view, browser);
  gate->WatchTree(view);
}

// A widget that leaves a drag's entry unaccepted gets none of its moves and not its drop: refusing
// the entry refuses the drag. Qt hands an unaccepted entry on to the parent widget, which is watched
// too, within the same dispatch: the handler is asked once per entry.
bool DragGate::Watched(QObject*, QEvent* event) {
  if (event->type() != QEvent::DragEnter) return false;
  auto* enter = static_cast<QDragEnterEvent*>(event);
  if (enter != asked_) {
    asked_ = enter;
    refused_ = Ask(*enter);
    QMetaObject::invokeMethod(
        this, [this] { asked_ = nullptr; }, Qt::QueuedConnection);
  }
  if (!refused_) return false;
  enter->setDropAction(Qt::IgnoreAction);
  enter->ignore();
  return true;
}

bool DragGate::Ask(const QDropEvent& event) {
  CefRefPtr<CefClient> client = browser_->GetHost()->GetClient();
  const auto handler = HandlerOf(client, &CefClient::GetDragHandler);
  if (!handler || !event.mimeData()) return false;
  CefRefPtr<CefDragData> data(new DragData(*event.mimeData()));
  return handler->OnDragEnter(browser_, data,
                              static_cast<CefDragHandler::DragOperationsMask>(OperationsOf(event.possibleActions())));
}

}  // namespace cefqt

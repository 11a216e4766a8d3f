// Keeps the player's files away from the pages: a file dragged from a file manager onto the login
// page or the game is refused before the page sees it, so the engine neither opens the file in the
// page's place nor hands it to the page's script. Other drags (a link, text) go to the page as in a
// browser. Called on the engine's UI thread; stateless, shared by every client through CefRefPtr.
#pragma once

#include "include/cef_drag_handler.h"

class SimpleDragHandler : public CefDragHandler {
 public:
  bool OnDragEnter(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData, DragOperationsMask mask) override;

 private:
  IMPLEMENT_REFCOUNTING(SimpleDragHandler);
};

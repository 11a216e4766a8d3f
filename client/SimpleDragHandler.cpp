/*
 * Refuses a drag by returning true from OnDragEnter when the dragged data is a file.
 */
#include "client/SimpleDragHandler.h"

#include "include/wrapper/cef_helpers.h"

bool SimpleDragHandler::OnDragEnter(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefDragData> dragData,
                                    DragOperationsMask /*mask*/) {
  CEF_REQUIRE_UI_THREAD();
  return dragData->IsFile();
}

// What an external drag carries into a browser, as the drag handler sees it: links, text, files.
// Read on the window thread while the drag lasts; shared through CefRefPtr.
#ifndef CEF_INCLUDE_CEF_DRAG_DATA_H_
#define CEF_INCLUDE_CEF_DRAG_DATA_H_

#include <vector>

#include "include/cef_base.h"

class CefDragData : public virtual CefBase {
 public:
  // An address other than a local file's.
  virtual bool IsLink() = 0;
  // Text or markup.
  virtual bool IsFragment() = 0;
  // One or more local files (a file manager's drag).
  virtual bool IsFile() = 0;
  virtual CefString GetLinkURL() = 0;
  virtual CefString GetFragmentText() = 0;
  // The first file's name, or empty.
  virtual CefString GetFileName() = 0;
  // Every file's path; false when there is none.
  virtual bool GetFileNames(std::vector<CefString>& names) = 0;
};

#endif  // CEF_INCLUDE_CEF_DRAG_DATA_H_

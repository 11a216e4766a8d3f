// What differs between the Qt WebEngine versions the layer is built on, one named check each;
// compile-time only.
#pragma once

#include <QtGlobal>

// Qt WebEngine 6.8 hands a page's permission requests over as QWebEnginePermission objects that
// are answered themselves; the page's feature signal and setter that came before are deprecated.
#define CEFQT_PERMISSION_OBJECTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// Qt WebEngine 6.4 stops the browser process when a document with a base address (how
// CefFrame::LoadString shows a page under an address) is loaded while every site has renderer
// processes of its own; from 6.8 on it does not.
#define CEFQT_SITE_PER_PROCESS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

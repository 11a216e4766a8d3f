// What differs between the Qt WebEngine versions the layer is built on, one named check each;
// compile-time only.
#pragma once

#include <QtGlobal>

// Qt WebEngine 6.8 hands a page's permission requests over as QWebEnginePermission objects that
// are answered themselves; the page's feature signal and setter that came before are deprecated.
#define CEFQT_PERMISSION_OBJECTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// Qt WebEngine 6.7 says when it has emptied a profile's HTTP cache (clearHttpCacheCompleted); before, the
// emptying only begins when asked, and nothing tells when it is done.
#define CEFQT_CACHE_CLEAR_COMPLETION (QT_VERSION >= QT_VERSION_CHECK(6, 7, 0))

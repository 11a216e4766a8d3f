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

// Qt WebEngine 6.4 and 6.8 without the engine's GPU service (--disable-gpu): a renderer asks the
// browser process for a GPU channel, synchronously, each time a page copies a canvas (drawImage of a
// canvas, as 2D game libraries draw their sprites), and is refused each time. The traced flood: 1,500
// sprites, 170 ms of CPU a frame and 7 frames a second. 6.11 does not ask again; 6.9 and 6.10, which
// no Debian release ships, were not measured.
#define CEFQT_CANVAS_ASKS_FOR_A_GPU_CHANNEL (QT_VERSION < QT_VERSION_CHECK(6, 11, 0))

// How the engine is told to run its GPU service on OpenGL while Qt Quick draws through its raster
// scene graph: Qt WebEngine 6.4 takes its own --enable-webgl-software-rendering; 6.8 keeps the service
// off under that scene graph unless --use-gl names the implementation (ANGLE, its one on X11).
#define CEFQT_GPU_SERVICE_NAMED_BY_USE_GL (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// Qt WebEngine 6.4 stops the browser process when a document with a base address (how
// CefFrame::LoadString shows a page under an address) is loaded while every site has renderer
// processes of its own; from 6.8 on it does not.
#define CEFQT_SITE_PER_PROCESS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// Qt WebEngine 6.8: a page whose view is resized while its document starts hears one resize event,
// which still reports the size it started at, and none for the size the view then has. 6.4 and
// 6.11 start such a document at the view's new size.
#define CEFQT_RESIZE_DURING_LOAD_UNHEARD \
  (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && QT_VERSION < QT_VERSION_CHECK(6, 11, 0))

// Qt WebEngine 6.9 and later hand composed frames over through GBM buffers, and where the display
// has none (no render node: a virtual display, llvmpipe) fall back to Vulkan; without a Vulkan driver
// the page then shows black on the OpenGL path, unless frames are composed in software. Measured on
// 6.11; 6.9 and 6.10 carry the same fallback.
#define CEFQT_GPU_COMPOSITING_NEEDS_GBM (QT_VERSION >= QT_VERSION_CHECK(6, 9, 0))

#include "XlibLostConnection.h"

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xproto.h>
// The display's buffer and internal lock are Xlib's own (the fields and macros extension libraries
// use); its header comes last, since its min and max macros break the standard headers after it.
#include <X11/Xlibint.h>

namespace win32 {
namespace {

// Room for what the threads still drawing ask of a lost connection until the process ends: small
// requests (at most 132 bytes were in it once the player's data was saved, in 37 endings on a loaded
// machine). Xlib sends nothing once the connection is lost, and whatever does not fit (an image) goes
// to its sending, which drops it.
constexpr std::size_t kLostBufferSize = 64 * 1024;

// A request no later one is merged with: Xlib appends some requests to the one before when their
// types match.
xReq gNoRequest{};

std::mutex gBuffersMutex;
std::vector<char*> gBuffers;

bool IsOwnBuffer(const char* buffer) {
  const std::lock_guard<std::mutex> hold(gBuffersMutex);
  for (const char* own : gBuffers)
    if (own == buffer) return true;
  return false;
}

char* NewBuffer() {
  char* own = static_cast<char*>(std::calloc(1, kLostBufferSize));
  if (!own) return nullptr;
  const std::lock_guard<std::mutex> hold(gBuffersMutex);
  gBuffers.push_back(own);
  return own;
}

// Internal lock held. Requests start again at the front of a buffer of the layer's own: what is in it
// was never going to be sent.
void MakeRoom(Display* display) {
  if (!IsOwnBuffer(display->buffer)) {
    char* own = NewBuffer();
    if (!own) return;
    display->buffer = own;
  }
  display->bufptr = display->buffer;
  display->bufmax = display->buffer + kLostBufferSize;
  display->last_req = reinterpret_cast<char*>(&gNoRequest);
}

}  // namespace

// The handler's thread holds the user lock, so taking the internal lock waits for no other thread.
void XlibLostConnection::Release(Display* display) {
  LockDisplay(display);
  MakeRoom(display);
  UnlockDisplay(display);
  XUnlockDisplay(display);
}

void XlibLostConnection::ReturnToCall(Display* display) { LockDisplay(display); }

}  // namespace win32

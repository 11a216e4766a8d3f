/*
 * Plays the source side of one XDND drag, from entering a window to learning whether the drop was
 * taken. Drag() opens a DragConnection, which owns the selection the data travels through, finds
 * the target under the point, then sends enter, positions and drop in that order. After each
 * position and after the drop it waits in AwaitReply(), and only there does Answer() serve the
 * target's data requests. One deadline covers the whole exchange, and an early end returns the
 * Outcome as far as it was filled.
 */
#include "support/XdndSource.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <time.h>

#include <functional>

namespace testsupport {

namespace {

constexpr long kVersion = 5;

class DragConnection {
 public:
  explicit DragConnection(const XdndSource::Offer& offer) : display_(XOpenDisplay(nullptr)), offer_(offer) {
    if (!display_) return;
    root_ = DefaultRootWindow(display_);
    // Never mapped: the window exists to own the selection and to be named as the source in each
    // message.
    source_ = XCreateSimpleWindow(display_, root_, -10, -10, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, Intern("XdndSelection"), source_, CurrentTime);
    // The server has handled the selection claim before any drag message goes out, so a target
    // that asks for data at once finds an owner.
    XSync(display_, False);
  }
  ~DragConnection() {
    if (!display_) return;
    XDestroyWindow(display_, source_);
    XCloseDisplay(display_);
  }

  bool Open() const { return display_ && source_; }
  ::Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

  // The window that speaks XDND under a root point: the first with XdndAware on the way down from
  // the root (a window manager's frame has none; the program's own window inside it has).
  Window TargetAt(int x, int y) {
    Window window = root_;
    for (int depth = 0; window && depth < 32; ++depth) {
      if (window != root_ && IsAware(window)) return window;
      int localX = 0, localY = 0;
      Window child = 0;
      // The child returned is the one that holds the point, so each turn goes one level deeper. A
      // window without such a child gives 0, which ends the loop.
      if (!XTranslateCoordinates(display_, root_, window, x, y, &localX, &localY, &child)) return 0;
      window = child;
    }
    return 0;
  }

  void Send(Window target, const char* message, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display_;
    event.xclient.window = target;
    event.xclient.message_type = Intern(message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(source_);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display_, target, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Serves the target's data requests until a client message named `reply` comes; false at the
  // deadline. `onReply` sees the message.
  bool AwaitReply(const char* reply, std::chrono::steady_clock::time_point deadline,
                  const std::function<void(const XClientMessageEvent&)>& onReply, XdndSource::Outcome& outcome) {
    const ::Atom wanted = Intern(reply);
    while (std::chrono::steady_clock::now() < deadline) {
      // XNextEvent blocks on an empty queue, so it is called only with an event pending; otherwise
      // a silent target would hold the loop past the deadline. The pause between looks is 2 ms.
      if (!XPending(display_)) {
        struct timespec pause {
          0, 2000000
        };
        nanosleep(&pause, nullptr);
        continue;
      }
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == SelectionRequest) Answer(event.xselectionrequest, outcome);
      if (event.type == ClientMessage && event.xclient.message_type == wanted) {
        onReply(event.xclient);
        return true;
      }
    }
    return false;
  }

 private:
  bool IsAware(Window window) {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property still returns Success, but with type None, hence both tests. Only its
    // presence counts; the version stored in it is not read.
    const bool found = XGetWindowProperty(display_, window, Intern("XdndAware"), 0, 1, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data) == Success &&
                       type != None;
    if (data) XFree(data);
    return found;
  }

  // Hands the target the bytes of the type it asked for, or refuses a type never offered.
  void Answer(const XSelectionRequestEvent& request, XdndSource::Outcome& outcome) {
    char* name = XGetAtomName(display_, request.target);
    const std::string type = name ? name : "";
    if (name) XFree(name);
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.display = display_;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.time = request.time;
    // None tells the requestor it was refused, and it stays unless a branch below has stored data
    // in the property.
    notify.xselection.property = None;
    if (type == "TARGETS") {
      std::vector<::Atom> targets;
      for (const auto& [mime, bytes] : offer_) targets.push_back(Intern(mime.c_str()));
      // Xlib takes format 32 data as an array of longs, also where a long has 64 bits, so the Atom
      // vector fits as it is.
      XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
      notify.xselection.property = request.property;
    }
    for (const auto& [mime, bytes] : offer_) {
      if (mime != type) continue;
      outcome.requested.push_back(type);
      XChangeProperty(display_, request.requestor, request.property, request.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
      notify.xselection.property = request.property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &notify);
    XFlush(display_);
  }

  Display* display_;
  XdndSource::Offer offer_;
  Window root_ = 0;
  Window source_ = 0;
};

}  // namespace

XdndSource::Outcome XdndSource::Drag(const Offer& offer, int x, int y, std::chrono::milliseconds deadline) {
  Outcome outcome;
  DragConnection session(offer);
  // The limit of three matches the type slots in XdndEnter and the array below.
  if (!session.Open() || offer.empty() || offer.size() > 3) return outcome;
  const auto until = std::chrono::steady_clock::now() + deadline;
  const Window target = session.TargetAt(x, y);
  outcome.target = target;
  if (!target) return outcome;

  long types[3] = {None, None, None};
  for (size_t i = 0; i < offer.size(); ++i) types[i] = static_cast<long>(session.Intern(offer[i].first.c_str()));
  session.Send(target, "XdndEnter", kVersion << 24, types[0], types[1], types[2]);
  const long copy = static_cast<long>(session.Intern("XdndActionCopy"));
  outcome.answered = true;
  // A few positions around the point, as a hand moving over the window gives.
  for (const int step : {-6, -3, 0}) {
    // The root position is packed as x in the high and y in the low 16 bits: for 400, 300 the
    // steps send (394, 294), (397, 297) and (400, 300).
    session.Send(target, "XdndPosition", 0, ((x + step) << 16) | ((y + step) & 0xFFFF), CurrentTime, copy);
    // AwaitReply stands left of the && so that it still runs after an earlier position went
    // unanswered; one missing answer keeps `answered` false.
    outcome.answered = session.AwaitReply(
                           "XdndStatus", until,
                           [&](const XClientMessageEvent& status) {
                             outcome.acceptedWhileOver = outcome.acceptedWhileOver || (status.data.l[1] & 1);
                           },
                           outcome) &&
                       outcome.answered;
  }
  session.Send(target, "XdndDrop", 0, CurrentTime, 0, 0);
  outcome.finished = session.AwaitReply(
      "XdndFinished", until, [&](const XClientMessageEvent& finished) { outcome.accepted = finished.data.l[1] & 1; },
      outcome);
  return outcome;
}

}  // namespace testsupport

/*
 * Posts a broadcast to this process's own top-level windows and, for a registered message, sends
 * it as an X client message to the receiver windows of the user's other processes. Listen has to
 * run first: it creates this process's receiver and installs the Qt event filter, and until then
 * Send returns without sending. On the way out a message number becomes a name and then an X atom;
 * on the way in Deliver checks the secret, turns the atom back into a name and looks up the local
 * number. The receiver's mutex covers opening and sending, so broadcasts from several threads take
 * turns.
 */
#include "MessageBroadcast.h"

#include "Diagnostics.h"
#include "MessageQueue.h"
#include "RegisteredMessages.h"
#include "Text.h"
#include "UserSecret.h"
#include "WindowRegistry.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace win32 {
namespace {

// The receiver window's property, holding its process id for anyone looking with xprop.
constexpr char kReceiverProperty[] = "_WIN32_MESSAGE_RECEIVER";
// The client message's type.
constexpr char kMessageType[] = "_WIN32_REGISTERED_MESSAGE";
// A registered message's name travels as the atom of this prefix and the name in UTF-8.
constexpr char kNamePrefix[] = "_WIN32_REGISTERED_MESSAGE:";

// Null before the application object exists or when Qt runs on a platform other than X11; Listen
// then opens nothing.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The root of the display's first screen. Receivers are both created and searched for under it, so
// the two uses must agree.
xcb_window_t RootOf(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Waits for the server's reply, creating the atom if it does not exist yet (the 0 is "only if
// exists"). XCB allocates replies with malloc, hence the free deleter. A failed request gives
// XCB_ATOM_NONE.
xcb_atom_t Intern(xcb_connection_t* connection, const std::string& name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
                            nullptr),
      &free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The name in the reply has no terminating null, so its length is passed along. A failed request
// gives an empty string, which Deliver rejects for lacking the prefix.
std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
  std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&free)> reply(
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &free);
  if (!reply) return {};
  return std::string(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// Every top-level window, hidden ones too, as Windows broadcasts; never a child.
void PostToOwnWindows(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const auto& window : WindowRegistry::Instance().All()) {
    if (window->IsChild()) continue;
    // A thread that has ended has no queue any more, and its windows are passed over.
    if (auto queue = MessageQueue::ForThread(window->threadId))
      queue->Post(MSG{window->hwnd, message, wParam, lParam, GetTickCount(), {}, 0});
  }
}

// The effective user of a process, from the kernel; -1 when the process is gone.
long UserOf(uint32_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  long real = -1, effective = -1;
  while (status >> field) {
    if (field != "Uid:") continue;
    // The real id is read just to step past it to the effective one, which UsersReceivers compares
    // with geteuid().
    status >> real >> effective;
    return effective;
  }
  return -1;
}

// What the X server knows of the process behind a window: its id, for a client on this machine.
std::optional<uint32_t> ProcessOf(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_res_client_id_spec_t spec = {window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
  std::unique_ptr<xcb_res_query_client_ids_reply_t, decltype(&free)> reply(
      xcb_res_query_client_ids_reply(connection, xcb_res_query_client_ids(connection, 1, &spec), nullptr), &free);
  if (!reply) return std::nullopt;
  for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem; xcb_res_client_id_value_next(&it)) {
    // An answer of another kind or without a value cannot be read as a process id, so the search
    // moves on to the next one.
    if (!(it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)) continue;
    if (xcb_res_client_id_value_value_length(it.data) < 1) continue;
    return *xcb_res_client_id_value_value(it.data);
  }
  return std::nullopt;
}

// The sending and receiving ends share one object, because both need the same connection, atoms
// and window. It is a native event filter so that it sees client messages before Qt handles them.
class Receiver : public QAbstractNativeEventFilter {
 public:
  static Receiver& Instance() {
    static Receiver receiver;
    return receiver;
  }

  // A second call finds window_ set and changes nothing, so there is one window and one installed
  // filter however often Listen runs.
  void Open(xcb_connection_t* connection) {
    std::lock_guard lock(mutex_);
    if (window_) return;
    connection_ = connection;
    messageType_ = Intern(connection, kMessageType);
    receiverProperty_ = Intern(connection, kReceiverProperty);
    window_ = xcb_generate_id(connection);
    const uint32_t values[] = {1};
    // X requires depth 0 and border 0 for an input-only window. Override-redirect, the 1 in
    // values, tells window managers to leave it alone.
    xcb_create_window(connection, 0, window_, RootOf(connection), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
    const uint32_t pid = static_cast<uint32_t>(getpid());
    // Other processes recognise a receiver by the presence and type of this property. They do not
    // rely on the number in it, but ask the X server for the process instead.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, receiverProperty_, XCB_ATOM_CARDINAL, 32, 1, &pid);
    // XCB buffers requests; without the flush the window might not exist on the server until some
    // later request is sent.
    xcb_flush(connection);
    qGuiApp->installNativeEventFilter(this);
  }

  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<std::wstring> name = RegisteredMessages::NameOf(message);
    if (!name) return;
    const std::optional<uint64_t> secret = UserSecret::Get();
    if (!secret) return;
    std::lock_guard lock(mutex_);
    // The extension check must come before UsersReceivers, whose XRes request would make XCB shut
    // the connection down on a server without that extension.
    if (!window_ || !ServerTellsProcesses()) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.type = messageType_;
    event.data.data32[0] = Intern(connection_, kNamePrefix + ToUtf8(name->c_str()));
    // The 64-bit secret crosses as its low half and then its high half; Deliver compares them in
    // the same order.
    event.data.data32[1] = static_cast<uint32_t>(*secret);
    event.data.data32[2] = static_cast<uint32_t>(*secret >> 32);
    event.data.data32[3] = static_cast<uint32_t>(wParam);
    event.data.data32[4] = static_cast<uint32_t>(lParam);
    for (xcb_window_t receiver : UsersReceivers()) {
      event.window = receiver;
      // No event mask: the event goes to the receiver's own process and nobody else.
      xcb_send_event(connection_, 0, receiver, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection_);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event made by SendEvent and must be masked off: a client message is
    // type 33 but arrives here as 161.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->window != window_ || client->type != messageType_ || client->format != 32) return false;
    Deliver(client->data.data32);
    // Tells Qt the event is dealt with, even when Deliver has dropped it.
    return true;
  }

 private:
  // Without the X server's word on whose a window is, the secret could reach another user.
  bool ServerTellsProcesses() {
    // XCB caches this answer and owns it, so it must not be freed. The caller holds mutex_, which
    // also guards the report-once flag.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_res_id);
    if (extension && extension->present) return true;
    if (!reportedNoResources_)
      Diagnose("PostMessageW",
               "the X server cannot say whose windows are whose: "
               "registered messages stay in this process");
    reportedNoResources_ = true;
    return false;
  }

  // The receivers on the root whose process the X server says runs as this user; not this one.
  std::vector<xcb_window_t> UsersReceivers() {
    std::vector<xcb_window_t> found;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, RootOf(connection_)), nullptr), &free);
    if (!tree) return found;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // All property requests go out before the first reply is awaited, so the whole list costs
    // about one round trip instead of one per window.
    std::vector<xcb_get_property_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
      cookies.push_back(xcb_get_property(connection_, 0, children[i], receiverProperty_, XCB_ATOM_CARDINAL, 0, 1));
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
          xcb_get_property_reply(connection_, cookies[i], nullptr), &free);
      // A window without the property replies with another type. This process's own receiver is
      // left out because Post has already served its windows, which would otherwise get the
      // message twice.
      if (!property || property->type != XCB_ATOM_CARDINAL || children[i] == window_) continue;
      const std::optional<uint32_t> pid = ProcessOf(connection_, children[i]);
      // A process that has gone gives -1, which equals no user id.
      if (pid && UserOf(*pid) == static_cast<long>(geteuid())) found.push_back(children[i]);
    }
    return found;
  }

  // A message without the user's secret is dropped unseen; one with it reaches this process's
  // windows under the number this process gave its name, if it gave it one.
  void Deliver(const uint32_t data[5]) {
    const std::optional<uint64_t> secret = UserSecret::Get();
    if (!secret || data[1] != static_cast<uint32_t>(*secret) || data[2] != static_cast<uint32_t>(*secret >> 32)) return;
    const std::string name = AtomName(connection_, data[0]);
    if (name.rfind(kNamePrefix, 0) != 0) return;
    // sizeof counts the terminating null, so 27 - 1 = 26 characters of prefix are cut off.
    const std::optional<UINT> number = RegisteredMessages::Find(Utf8ToWide(name.substr(sizeof kNamePrefix - 1)));
    if (!number) return;
    // wParam is widened with zeros and lParam with its sign: an lParam of -1 travels as 0xFFFFFFFF
    // and comes out as -1 again.
    PostToOwnWindows(*number, data[3], static_cast<LPARAM>(static_cast<int32_t>(data[4])));
  }

  std::mutex mutex_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_atom_t messageType_ = XCB_ATOM_NONE;
  xcb_atom_t receiverProperty_ = XCB_ATOM_NONE;
  bool reportedNoResources_ = false;
};

// The ranges mirror how Deliver widens the values: an lParam of -1 passes, while 4294967295 is
// refused because it would arrive as -1.
bool FitsTheWire(WPARAM wParam, LPARAM lParam) {
  return wParam <= std::numeric_limits<uint32_t>::max() && lParam >= std::numeric_limits<int32_t>::min() &&
         lParam <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void MessageBroadcast::Listen() {
  if (xcb_connection_t* connection = Connection()) Receiver::Instance().Open(connection);
}

bool MessageBroadcast::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool registered = RegisteredMessages::NameOf(message).has_value();
  // Checked before anything is posted, so a refused broadcast does not reach this process's
  // windows either. Unregistered messages do not leave the process and may use the full width.
  if (registered && !FitsTheWire(wParam, lParam)) {
    Fail("PostMessageW", ERROR_INVALID_PARAMETER, "a broadcast's wParam and lParam must fit in 32 bits");
    return false;
  }
  PostToOwnWindows(message, wParam, lParam);
  // Send reports nothing back: the result stays true even when no other process could be reached.
  if (registered) Receiver::Instance().Send(message, wParam, lParam);
  return true;
}

}  // namespace win32

// A desktop's D-Bus notification area for end-to-end tests: a private session bus (dbus-daemon)
// with a StatusNotifierItem host of the test's own (status_notifier_host) on it. Use from the
// test's main thread; the object owns both processes and stops them when destroyed.
//
//   testsupport::StatusNotifierTray tray(HOST_EXECUTABLE, ICON_PNG);
//   ASSERT_TRUE(tray.Start());
//   ... start the program with DBUS_SESSION_BUS_ADDRESS=tray.Address() ...
//   auto items = tray.Items();             // what the host sees now
//   tray.Activate(items.front(), 10, 10);  // a click on the item, as the host sends it
#pragma once

#include "support/ChildProcess.h"

#include <string>
#include <vector>

namespace testsupport {

class StatusNotifierTray {
 public:
  // An item as the host last read it. `icon` is "program" when one of its images is the given
  // program icon (colours within a step or two), else "other:<sizes>" or "none".
  struct Item {
    std::string service, path, title, tooltip, icon;
  };

  StatusNotifierTray(std::string hostExecutable, std::string programIcon);
  ~StatusNotifierTray();
  StatusNotifierTray(const StatusNotifierTray&) = delete;
  StatusNotifierTray& operator=(const StatusNotifierTray&) = delete;

  // Starts the bus and the host and waits until the host's watcher is on the bus.
  bool Start();
  const std::string& Address() const { return address_; }

  // The items registered now, in the order they came.
  std::vector<Item> Items() const;
  // How many registrations the host has seen in all.
  int Registrations() const;
  // Calls the item's Activate(x, y), as a host does for a left click; true when the item answered.
  bool Activate(const Item& item, int x, int y) const;
  // The host's report so far, for failure messages.
  std::string Report() const;

 private:
  bool StartBus();

  std::string hostExecutable_;
  std::string programIcon_;
  std::string folder_;
  std::string address_;
  ChildProcess bus_;
  ChildProcess host_;
};

}  // namespace testsupport

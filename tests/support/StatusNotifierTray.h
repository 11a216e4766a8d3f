// A desktop's D-Bus notification area for end-to-end tests: a private session bus (dbus-daemon)
// with a StatusNotifierItem host of the test's own (status_notifier_host) on it. Use from the
// test's main thread; the object owns both processes and stops them when destroyed.
//
//   testsupport::StatusNotifierTray tray(HOST_EXECUTABLE, ICON_PNG);
//   ASSERT_TRUE(tray.Start());
//   ... start the program with DBUS_SESSION_BUS_ADDRESS=tray.Address() ...
//   auto items = tray.Items();             // what the host sees now
//   tray.Activate(items.front(), 10, 10);  // a click on the item, as the host sends it
//   tray.ShowMenu(items.front());          // the host opens the item's menu ...
//   tray.Menu(items.front());              // ... and reads it (wait for MenuReads to grow)
//   tray.ClickMenuItem(items.front(), "_Quit");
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
    std::string service, path, title, tooltip, icon, menu;
  };
  // An entry of an item's menu as the host last read it; `label` as dbusmenu writes it ("_Quit").
  struct MenuEntry {
    int id = 0;
    std::string label;
    bool separator = false, checked = false, greyed = false;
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
  // Waits for the item's answer, so the item must live in another process.
  bool Activate(const Item& item, int x, int y) const;

  // The item's menu as the host read it last, and how many times it has read it.
  std::vector<MenuEntry> Menu(const Item& item) const;
  int MenuReads(const Item& item) const;
  // How many times the host has been answered an AboutToShow, and the last answer's needUpdate.
  int Shows(const Item& item, bool* lastNeedUpdate = nullptr) const;
  // How many clicks on menu items the item has acknowledged.
  int Clicks(const Item& item) const;
  // Ask the host to act as on a player's clicks: open the menu (AboutToShow, the "opened" event,
  // a fresh read), click the entry with that label, close the menu ("closed"). Each returns once
  // the host has taken the order, without waiting for the item, so the item may live in the test.
  bool ShowMenu(const Item& item) const;
  bool ClickMenuItem(const Item& item, const std::string& label) const;
  bool CloseMenu(const Item& item) const;
  // The host's report so far, for failure messages.
  std::string Report() const;

 private:
  bool StartBus();
  bool Order(const std::string& method, const std::vector<std::string>& arguments) const;
  // The report lines that start with `kind` and name the item.
  std::vector<std::vector<std::string>> Lines(const std::string& kind, const Item& item) const;

  std::string hostExecutable_;
  std::string programIcon_;
  std::string folder_;
  std::string address_;
  ChildProcess bus_;
  ChildProcess host_;
};

}  // namespace testsupport

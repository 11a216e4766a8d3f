/*
 * Starts a D-Bus daemon and a host process, then works with the host in two directions. What the
 * host sees comes back through a report file of tab-separated lines, which the query methods
 * reread from the start on each call; orders go out as dbus-send calls on the private bus. Start
 * has to succeed first, because it obtains the bus address that the host and the calls need. The
 * host acts in its own time, so a query made right after an order may still show the old state.
 */
#include "support/StatusNotifierTray.h"

#include "support/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);

// Empty fields in the middle keep their place, so positions stay fixed; a trailing tab adds no
// field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// The value of "key=value" in `fields`, or empty.
std::string Value(const std::vector<std::string>& fields, const std::string& key) {
  for (const std::string& field : fields) {
    if (field.rfind(key + "=", 0) == 0) return field.substr(key.size() + 1);
  }
  return {};
}

}  // namespace

StatusNotifierTray::StatusNotifierTray(std::string hostExecutable, std::string programIcon)
    : hostExecutable_(std::move(hostExecutable)), programIcon_(std::move(programIcon)) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/tessvane-sni-XXXXXX";
  folder_ = mkdtemp(pattern);
}

StatusNotifierTray::~StatusNotifierTray() {
  // The host is stopped before the bus it is connected to, and the folder with its report goes
  // last.
  host_.Stop();
  bus_.Stop();
  std::filesystem::remove_all(folder_);
}

bool StatusNotifierTray::StartBus() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const bool started =
      bus_.Start({"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(fds[1])}, {}, fds[1]);
  // The parent must drop its write end; otherwise the read below would not see end-of-file if the
  // daemon died without writing a line.
  close(fds[1]);
  address_ = started ? ReadLineWithin(fds[0], kStartDeadline) : std::string();
  close(fds[0]);
  if (address_.empty()) std::fprintf(stderr, "StatusNotifierTray: dbus-daemon did not report an address\n");
  return !address_.empty();
}

bool StatusNotifierTray::Start() {
  if (!StartBus()) return false;
  if (!host_.Start({hostExecutable_, programIcon_, folder_ + "/report"}, {{"DBUS_SESSION_BUS_ADDRESS", address_}}))
    return false;
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string report = Report();
    if (report.rfind("ready\n", 0) == 0) return true;
    // Text other than the ready line, or a host that has exited, ends the wait early; an empty
    // report means keep polling.
    if (!report.empty() || !host_.Running()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fprintf(stderr, "StatusNotifierTray: the host did not start: %s\n", Report().c_str());
  return false;
}

std::vector<StatusNotifierTray::Item> StatusNotifierTray::Items() const {
  std::vector<Item> items;
  std::istringstream report(Report());
  for (std::string line; std::getline(report, line);) {
    const std::vector<std::string> f = Fields(line);
    // Skips lines such as `ready` that name no item.
    if (f.size() < 3) continue;
    auto same = [&](const Item& item) { return item.service == f[1] && item.path == f[2]; };
    // Replays the history: registered adds, unregistered removes, item refreshes. An item line for
    // something not registered at that point changes nothing.
    if (f[0] == "registered") items.push_back(Item{f[1], f[2], {}, {}, {}, {}});
    if (f[0] == "unregistered") std::erase_if(items, same);
    if (f[0] != "item") continue;
    for (Item& item : items) {
      if (!same(item)) continue;
      item.title = Value(f, "title");
      item.tooltip = Value(f, "tooltip");
      item.icon = Value(f, "icon");
      item.menu = Value(f, "menu");
    }
  }
  return items;
}

int StatusNotifierTray::Registrations() const {
  int count = 0;
  std::istringstream report(Report());
  // Counts past ones too: registered, unregistered, registered gives 2, while Items lists one.
  for (std::string line; std::getline(report, line);) count += line.rfind("registered\t", 0) == 0;
  return count;
}

bool StatusNotifierTray::Activate(const Item& item, int x, int y) const {
  // --print-reply makes dbus-send wait for the reply, so an error reply shows in the exit code.
  const CommandResult result = RunCommand({"dbus-send", "--bus=" + address_, "--print-reply", "--type=method_call",
                                           "--dest=" + item.service, item.path, "org.kde.StatusNotifierItem.Activate",
                                           "int32:" + std::to_string(x), "int32:" + std::to_string(y)});
  return result.exitCode == 0;
}

std::vector<std::vector<std::string>> StatusNotifierTray::Lines(const std::string& kind, const Item& item) const {
  std::vector<std::vector<std::string>> lines;
  std::istringstream report(Report());
  for (std::string line; std::getline(report, line);) {
    std::vector<std::string> f = Fields(line);
    // Matches keep the report's order, so back() in the callers is the newest.
    if (f.size() >= 3 && f[0] == kind && f[1] == item.service && f[2] == item.path) lines.push_back(std::move(f));
  }
  return lines;
}

std::vector<StatusNotifierTray::MenuEntry> StatusNotifierTray::Menu(const Item& item) const {
  const auto lines = Lines("menu", item);
  std::vector<MenuEntry> entries;
  if (lines.empty()) return entries;
  // Fields 0 to 2 are kind, service and path, and 3 is passed over. An entry is `id|label|flags`:
  // `7|_Quit|g` gives id 7, label `_Quit`, greyed. A `|` inside a label would push its rest into
  // the flags.
  for (size_t i = 4; i < lines.back().size(); ++i) {
    std::istringstream field(lines.back()[i]);
    std::string id, label, flags;
    std::getline(field, id, '|');
    std::getline(field, label, '|');
    std::getline(field, flags);
    auto has = [&](char flag) { return flags.find(flag) != std::string::npos; };
    entries.push_back(MenuEntry{std::atoi(id.c_str()), label, has('s'), has('c'), has('g')});
  }
  return entries;
}

int StatusNotifierTray::MenuReads(const Item& item) const { return static_cast<int>(Lines("menu", item).size()); }

int StatusNotifierTray::Shows(const Item& item, bool* lastNeedUpdate) const {
  const auto lines = Lines("shown", item);
  // Without such a line *lastNeedUpdate keeps the caller's value.
  if (lastNeedUpdate && !lines.empty()) *lastNeedUpdate = Value(lines.back(), "needUpdate") == "true";
  return static_cast<int>(lines.size());
}

int StatusNotifierTray::Clicks(const Item& item) const { return static_cast<int>(Lines("clicked", item).size()); }

bool StatusNotifierTray::Order(const std::string& method, const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"dbus-send",
                                      "--bus=" + address_,
                                      "--print-reply",
                                      "--type=method_call",
                                      "--dest=org.kde.StatusNotifierWatcher",
                                      "/TestHost",
                                      "org.tessvane.TestHost." + method};
  // dbus-send needs a type before each value: `_Quit` is passed as `string:_Quit`.
  for (const std::string& argument : arguments) command.push_back("string:" + argument);
  return RunCommand(command).exitCode == 0;
}

bool StatusNotifierTray::ShowMenu(const Item& item) const { return Order("ShowMenu", {item.service, item.path}); }

bool StatusNotifierTray::ClickMenuItem(const Item& item, const std::string& label) const {
  return Order("ClickMenuItem", {item.service, item.path, label});
}

bool StatusNotifierTray::CloseMenu(const Item& item) const { return Order("CloseMenu", {item.service, item.path}); }

std::string StatusNotifierTray::Report() const {
  std::ifstream in(folder_ + "/report");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport

// The D-Bus session bus the programs a test starts are put on (DBUS_SESSION_BUS_ADDRESS), for as
// long as the object lives; the test's main thread owns it.
#pragma once

#include <string>

namespace testsupport {

class SessionBusForThePrograms {
 public:
  explicit SessionBusForThePrograms(const std::string& address);
  ~SessionBusForThePrograms();
  SessionBusForThePrograms(const SessionBusForThePrograms&) = delete;
  SessionBusForThePrograms& operator=(const SessionBusForThePrograms&) = delete;
};

}  // namespace testsupport

/*
 * Puts the address into this process's own environment over any earlier value; destruction removes
 * the variable altogether.
 */
#include "support/SessionBusForThePrograms.h"

#include <cstdlib>

namespace testsupport {

SessionBusForThePrograms::SessionBusForThePrograms(const std::string& address) {
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

SessionBusForThePrograms::~SessionBusForThePrograms() { unsetenv("DBUS_SESSION_BUS_ADDRESS"); }

}  // namespace testsupport

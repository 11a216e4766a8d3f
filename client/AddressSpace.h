// Where a host is in the network, as browsers' private network rule tells it from the host's
// address: on the player's machine, in the player's network, or on the internet. Pure; any thread.
#pragma once

#include <string>

enum class AddressSpace {
  kLocal,    // loopback (127.0.0.0/8, ::1), 0.0.0.0/8 and ::, "localhost" and its subdomains
  kPrivate,  // 10/8, 172.16/12, 192.168/16, 100.64/10, link-local 169.254/16 and fe80::/10, fc00::/7
  kPublic,   // every other address, and every other name: where a name resolves is not known here
};

// `host` as HostOf gives it: lower case, an IPv6 address without brackets (an IPv4 address mapped
// into IPv6 counts as the IPv4 one).
AddressSpace AddressSpaceOf(const std::wstring& host);

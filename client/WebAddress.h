// What the program's page rules need to know of an address: whether it is on the web, its host and
// its site. Pure; any thread.
#pragma once

#include <string>

// Whether `url` is an http:, https:, ws: or wss: address; a blob: or filesystem: address counts as
// the one it names its origin by.
bool IsWebAddress(const std::wstring& url);

// The host of `url` (of the address a blob: or filesystem: one names), lower case, an IPv6 address
// without its brackets; empty when it has none.
std::wstring HostOf(const std::wstring& url);

// The site of `url`: the registrable domain of its host (the host itself when that is an IP address
// or a single label), "file:" for every local file, and empty for an address that belongs to no
// site (data:, about:blank, an opaque origin, which the engine writes "null").
std::wstring SiteOf(const std::wstring& url);

/*
 * Classifies a host by turning its text into address bytes and comparing their leading bits with
 * fixed ranges. Localhost names are tried first, then a dotted quad, then IPv6, and the last only
 * when the text holds a colon. Both address parsers return nothing for malformed text. An IPv4
 * address mapped into IPv6 goes back through the IPv4 table, so both spellings get the same
 * answer.
 */
#include "client/AddressSpace.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using Ipv4 = std::array<uint8_t, 4>;
using Ipv6 = std::array<uint8_t, 16>;

struct Range4 {
  Ipv4 base;
  int bits;
  AddressSpace space;
};

// The ranges do not overlap, so their order does not affect the answer.
const Range4 kRanges4[] = {
    {{127, 0, 0, 0}, 8, AddressSpace::kLocal},      {{0, 0, 0, 0}, 8, AddressSpace::kLocal},
    {{10, 0, 0, 0}, 8, AddressSpace::kPrivate},     {{172, 16, 0, 0}, 12, AddressSpace::kPrivate},
    {{192, 168, 0, 0}, 16, AddressSpace::kPrivate}, {{100, 64, 0, 0}, 10, AddressSpace::kPrivate},
    {{169, 254, 0, 0}, 16, AddressSpace::kPrivate},
};

bool InPrefix(const uint8_t* address, const uint8_t* base, int bits) {
  for (int bit = 0; bit < bits; ++bit) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (bit % 8));
    if ((address[bit / 8] & mask) != (base[bit / 8] & mask)) return false;
  }
  return true;
}

// Empty parts are kept, so "1..2" gives three parts and the empty one later fails in Number.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts(1);
  for (wchar_t c : text) {
    if (c == separator) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

std::optional<unsigned> Number(const std::wstring& text, int base, unsigned limit) {
  // Four characters hold any octet or IPv6 group, and keep the value far from overflow.
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (wchar_t c : text) {
    const int digit = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : 99;
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
  }
  if (value > limit) return std::nullopt;
  return value;
}

// A dotted quad, as the engine writes every IPv4 host (it turns other spellings into this one).
std::optional<Ipv4> ParseIpv4(const std::wstring& host) {
  const std::vector<std::wstring> parts = Split(host, L'.');
  if (parts.size() != 4) return std::nullopt;
  Ipv4 address{};
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<unsigned> octet = Number(parts[i], 10, 255);
    if (!octet) return std::nullopt;
    address[i] = static_cast<uint8_t>(*octet);
  }
  return address;
}

std::wstring HexGroup(uint8_t high, uint8_t low) {
  const wchar_t* const kDigits = L"0123456789abcdef";
  return {kDigits[high >> 4], kDigits[high & 0xF], kDigits[low >> 4], kDigits[low & 0xF]};
}

// Groups of hex digits, one "::" standing for as many zero groups as are missing.
std::optional<std::vector<unsigned>> Groups(const std::wstring& text) {
  std::vector<unsigned> groups;
  // No text means no groups, as before the gap in "::1"; Split would return one empty part, which
  // Number refuses.
  if (text.empty()) return groups;
  for (const std::wstring& part : Split(text, L':')) {
    const std::optional<unsigned> group = Number(part, 16, 0xFFFF);
    if (!group) return std::nullopt;
    groups.push_back(*group);
  }
  return groups;
}

std::optional<Ipv6> ParseIpv6(std::wstring host) {
  // An IPv4 address written in its last 32 bits.
  const size_t lastColon = host.rfind(L':');
  if (lastColon != std::wstring::npos && host.find(L'.', lastColon) != std::wstring::npos) {
    const std::optional<Ipv4> tail = ParseIpv4(host.substr(lastColon + 1));
    if (!tail) return std::nullopt;
    host = host.substr(0, lastColon + 1) + HexGroup((*tail)[0], (*tail)[1]) + L":" + HexGroup((*tail)[2], (*tail)[3]);
  }
  // Only the first "::" is taken as the gap; a second one leaves an empty part in the tail, which
  // makes Groups fail.
  const size_t gap = host.find(L"::");
  const std::optional<std::vector<unsigned>> head = Groups(gap == std::wstring::npos ? host : host.substr(0, gap));
  const std::optional<std::vector<unsigned>> tail =
      Groups(gap == std::wstring::npos ? std::wstring() : host.substr(gap + 2));
  if (!head || !tail) return std::nullopt;
  const size_t given = head->size() + tail->size();
  if (given > 8 || (gap == std::wstring::npos && given != 8)) return std::nullopt;
  std::vector<unsigned> groups = *head;
  // The zeros go between head and tail: "fe80::1" has one group on each side, so the head grows to
  // seven before the tail makes eight. The check above ensures that this never cuts the head
  // short.
  groups.resize(8 - tail->size(), 0);
  groups.insert(groups.end(), tail->begin(), tail->end());
  Ipv6 address{};
  for (size_t i = 0; i < 8; ++i) {
    address[2 * i] = static_cast<uint8_t>(groups[i] >> 8);
    address[2 * i + 1] = static_cast<uint8_t>(groups[i] & 0xFF);
  }
  return address;
}

AddressSpace SpaceOf(const Ipv4& address) {
  for (const Range4& range : kRanges4)
    if (InPrefix(address.data(), range.base.data(), range.bits)) return range.space;
  return AddressSpace::kPublic;
}

AddressSpace SpaceOf(const Ipv6& address) {
  static const Ipv6 kMapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  if (InPrefix(address.data(), kMapped.data(), 96))
    return SpaceOf(Ipv4{address[12], address[13], address[14], address[15]});
  static const Ipv6 kLoopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  static const Ipv6 kUnspecified{};
  if (address == kLoopback || address == kUnspecified) return AddressSpace::kLocal;
  static const Ipv6 kUniqueLocal{0xFC};
  static const Ipv6 kLinkLocal{0xFE, 0x80};
  // Seven bits cover first bytes fc and fd; ten bits cover fe80 to febf.
  if (InPrefix(address.data(), kUniqueLocal.data(), 7) || InPrefix(address.data(), kLinkLocal.data(), 10))
    return AddressSpace::kPrivate;
  return AddressSpace::kPublic;
}

bool IsLocalhostName(const std::wstring& host) {
  static const std::wstring kName = L"localhost";
  if (host == kName) return true;
  // The length test demands a character before the dot and keeps the subtraction below from
  // wrapping. "a.localhost" passes; ".localhost" and "notlocalhost" do not.
  return host.size() > kName.size() + 1 &&
         host.compare(host.size() - kName.size() - 1, std::wstring::npos, L"." + kName) == 0;
}

}  // namespace

// Only an IPv6 address holds a colon; one this cannot read is taken for a private one, which no
// public page reaches.
AddressSpace AddressSpaceOf(const std::wstring& host) {
  // One closing dot marks a fully qualified name, so "localhost." is treated as "localhost".
  const std::wstring name = !host.empty() && host.back() == L'.' ? host.substr(0, host.size() - 1) : host;
  if (IsLocalhostName(name)) return AddressSpace::kLocal;
  if (const std::optional<Ipv4> v4 = ParseIpv4(name)) return SpaceOf(*v4);
  if (name.find(L':') == std::wstring::npos) return AddressSpace::kPublic;
  const std::optional<Ipv6> v6 = ParseIpv6(name);
  return v6 ? SpaceOf(*v6) : AddressSpace::kPrivate;
}

// What a page or worker may reach, on top of the engine's switch (--disable-web-security), under
// which every page would read every site: a browser's rules for everybody but the game's own sites.
// Pure; any thread.
//
// - No page from a public address reaches a private one: a request whose document is on the
//   internet (by its host: an address, or any name but "localhost") for an address on the player's
//   machine or network is refused, whatever it is for. Local files and pages on private addresses
//   are not on the internet.
// - A page of any site but the game's reads no other site: its fetch and XMLHttpRequest requests to
//   another site are refused. A browser would let through those the other site allows by CORS, but
//   the engine shows the program only the request, never the answer that carries the allowance.
//   Pages of the game's sites read any site but the player's network, as the switch lets them.
#pragma once

#include <string>

#include "include/internal/cef_types.h"
#include "client/GameSites.h"

class SiteRule {
 public:
  enum class Verdict { kAllowed, kPrivateNetwork, kOtherSite };

  // A request for `target` of the resource type `type`, made by `referrer` (the origin of the
  // document or worker that asked, "null" for an opaque one, empty for the program's own loads) for
  // the top-level page `first_party`.
  static Verdict Check(const std::wstring& target, const std::wstring& referrer, const std::wstring& first_party,
                       cef_resource_type_t type, const GameSites& sites);
  // Why a refusal refuses, for its report.
  static const wchar_t* Reason(Verdict verdict);
};

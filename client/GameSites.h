// The game's own sites: those of the login page and of the operator's site addresses, and of each
// game address that a page of these sites led to. Their pages keep the freedom the engine's switch
// gives them (--disable-web-security: to read across sites). Shared by every browser client; any
// thread (the engine asks its request handlers on its IO thread).
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

class GameSites {
 public:
  explicit GameSites(const std::vector<std::wstring>& addresses);

  // Whether the document at `url` (an address or an origin) is of one of the sites.
  bool Contains(const std::wstring& url) const;
  // A navigation to `url` that `referrer` started: when it is to a game address (one with the game
  // marker) and `referrer` is a page of the game's sites, the address's site becomes one of them.
  // A game address that another site's page, or nobody, led to stays as foreign as it was.
  void NoteNavigation(const std::wstring& url, const std::wstring& referrer);

 private:
  mutable std::mutex mutex_;
  std::set<std::wstring> sites_;
};

/*
 * Reduces every address to its site and answers membership from one growing set, so new game sites
 * join while the client runs.
 */
#include "client/GameSites.h"

#include "client/GameMarker.h"
#include "client/WebAddress.h"

GameSites::GameSites(const std::vector<std::wstring>& addresses) {
  for (const std::wstring& address : addresses) {
    const std::wstring site = SiteOf(address);
    if (!site.empty()) sites_.insert(site);
  }
}

bool GameSites::Contains(const std::wstring& url) const {
  const std::wstring site = SiteOf(url);
  std::lock_guard<std::mutex> lock(mutex_);
  return !site.empty() && sites_.count(site) > 0;
}

void GameSites::NoteNavigation(const std::wstring& url, const std::wstring& referrer) {
  // Contains locks mutex_ itself, so it must finish before the lock below: a std::mutex is not
  // recursive.
  if (!ContainsGameMarker(url) || !Contains(referrer)) return;
  const std::wstring site = SiteOf(url);
  if (site.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  sites_.insert(site);
}

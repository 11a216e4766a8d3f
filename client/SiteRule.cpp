/*
 * Sorts the addresses of one request by network and by site to decide whether it may go out. The
 * private-network test runs before the other-site test, so a request that both refuse is reported
 * as kPrivateNetwork.
 */
#include "client/SiteRule.h"

#include "client/AddressSpace.h"
#include "client/WebAddress.h"

namespace {

// An opaque document (a sandboxed frame, a data: page) stands where the page it is in stands.
const std::wstring& Asker(const std::wstring& referrer, const std::wstring& first_party) {
  return referrer == L"null" ? first_party : referrer;
}

bool OnTheInternet(const std::wstring& url) {
  return IsWebAddress(url) && AddressSpaceOf(HostOf(url)) == AddressSpace::kPublic;
}

bool ReachesPrivateNetwork(const std::wstring& target, const std::wstring& asker) {
  return IsWebAddress(target) && OnTheInternet(asker) && AddressSpaceOf(HostOf(target)) != AddressSpace::kPublic;
}

bool ReadsAnotherSite(const std::wstring& target, const std::wstring& referrer, cef_resource_type_t type,
                      const GameSites& sites) {
  if (type != RT_XHR || !IsWebAddress(target) || sites.Contains(referrer)) return false;
  const std::wstring site = SiteOf(referrer);
  return site.empty() || site != SiteOf(target);
}

}  // namespace

SiteRule::Verdict SiteRule::Check(const std::wstring& target, const std::wstring& referrer,
                                  const std::wstring& first_party, cef_resource_type_t type, const GameSites& sites) {
  if (referrer.empty()) return Verdict::kAllowed;
  if (ReachesPrivateNetwork(target, Asker(referrer, first_party))) return Verdict::kPrivateNetwork;
  // Takes the referrer itself, not Asker's answer: an opaque frame does not inherit the standing
  // of the page around it when it reads other sites.
  if (ReadsAnotherSite(target, referrer, type, sites)) return Verdict::kOtherSite;
  return Verdict::kAllowed;
}

const wchar_t* SiteRule::Reason(Verdict verdict) {
  switch (verdict) {
    case Verdict::kPrivateNetwork: return L"a page on the internet reaches nothing on the player's machine or network";
    case Verdict::kOtherSite: return L"a page of a site not the game's reads no other site";
    case Verdict::kAllowed: break;
  }
  return L"";
}

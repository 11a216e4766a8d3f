/*
 * Supplies the click rows that open web pages and puts a window's own rows after them.
 */
#include "form/SiteButtons.h"

#include "client/SystemBrowser.h"
#include "config/ConfigurationValues.h"

namespace {

// The forum and the service desk are on the official site itself.
constexpr CXMLWnd::ClickRow kSiteButtons[] = {
    {L"officialbtn", [](CXMLWnd&) { OpenWebPage(OFFICIAL_SITE_URL); }},
    {L"rechargebtn", [](CXMLWnd&) { OpenWebPage(RECHARGE_PAGE_URL); }},
    {L"forumbtn", [](CXMLWnd&) { OpenWebPage(OFFICIAL_SITE_URL); }},
    {L"servicebtn", [](CXMLWnd&) { OpenWebPage(OFFICIAL_SITE_URL); }},
};

}  // namespace

// The window keeps only a span of its table, so the caller must store the returned vector for as
// long as the window lives.
std::vector<CXMLWnd::ClickRow> WithSiteButtons(std::initializer_list<CXMLWnd::ClickRow> ownRows) {
  std::vector<CXMLWnd::ClickRow> rows(std::begin(kSiteButtons), std::end(kSiteButtons));
  rows.insert(rows.end(), ownRows);
  return rows;
}

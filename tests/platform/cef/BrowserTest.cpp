// Browsers on a real engine and a virtual display: navigation, pop-ups,
// titles, load errors, settings and closing. One engine for the whole
// executable; each test opens its own host window, client and browser.
#include <gtest/gtest.h>

#include <QWidget>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "EngineTestHarness.h"
#include "PageServerEnvironment.h"
#include "RecordingClient.h"
#include "TestHttpServer.h"
#include "qt/QtBridge.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "support/RendererProcesses.h"

using namespace cefharness;

namespace {

// Opens browsers, waits for a recorded callback or page state, and compares the client's event log
// with the expected one. Most tests start with Open, which makes the host window, the client and
// the browser, and go on with WaitForPage or WaitForTitle. The client logs callbacks and the
// server logs requests, so a test can check both what the program was told and what was fetched.
// Where nothing more may happen, a Settle comes first to let late events arrive. TearDown then
// closes the host window and waits for the browsers to finish.
bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test must come first: with a tail longer than the text the subtraction would wrap,
  // and compare would throw.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A title normally repeats the page's name. script-title.html is the exception: its markup says
// "static" and its script "scripted", which shows whether scripts ran. The pages that lead to
// target.html each add their own query, so the requests can be told apart.
const PageServerEnvironment::Pages kPages = {
    {"index.html", "<html><head><title>index</title></head><body>index</body></html>"},
    {"target.html", "<html><head><title>target</title></head><body>target</body></html>"},
    {"login.html", "<html><head><title>login</title></head><body>login</body></html>"},
    {"game.html", "<html><head><title>game</title></head><body>game</body></html>"},
    {"frames.html",
     "<html><head><title>frames</title></head><body><iframe src=\"/target.html?inner\"></iframe></body></html>"},
    {"bad-frame.html",
     "<html><head><title>bad-frame</title></head><body><iframe "
     "src=\"http://frame.nowhere.invalid/\"></iframe></body></html>"},
    {"open.html",
     "<html><head><title>open</title></head><body><script>window.open('/target.html?open')</script></body></html>"},
    {"blank.html",
     "<html><head><title>blank</title></head><body><a id=\"a\" target=\"_blank\" href=\"/target.html?blank\">go</a>"
     "<script>document.getElementById('a').click()</script></body></html>"},
    {"script-title.html",
     "<html><head><title>static</title></head><body><script>document.title='scripted'</script></body></html>"},
};

class BrowserTest : public ::testing::Test {
 protected:
  // The server and its hit list outlive a single test, so the current size marks where this test's
  // requests begin.
  void SetUp() override { hitsBefore_ = server().Hits().size(); }

  // Destroying the host window closes its browser. The wait keeps a browser that is still closing
  // from running into the next test on the same engine. If a test already destroyed the host, only
  // the wait remains.
  void TearDown() override {
    if (host_ && IsWindow(host_)) DestroyWindow(host_);
    const size_t opened = client_ ? client_->Browsers().size() : 0;
    // A test that gave up its client has already checked the closing itself.
    if (!client_) return;
    EXPECT_TRUE(WaitUntil([&] { return size_t(client_->Count("OnBeforeClose")) == opened; }));
  }

  static TestHttpServer& server() { return PageServerEnvironment::Server(); }
  static std::string Url(const std::string& path) { return server().Url(path); }

  // Whether the server was asked for `path` during this test.
  bool Requested(const std::string& path) const {
    const auto& hits = server().Hits();
    // The stored path must equal `path` as a whole; a shared beginning is not enough.
    return std::any_of(hits.begin() + hitsBefore_, hits.end(), [&](const auto& hit) { return hit.path == path; });
  }

  // A host window with one browser on `url`, after its OnAfterCreated.
  CefRefPtr<CefBrowser> Open(const std::string& url, const CefBrowserSettings& settings = CefBrowserSettings()) {
    // Call this once per test: host_ remembers one window, and TearDown destroys no other.
    host_ = CreateHostWindow();
    // A client made beforehand is kept, so its hooks are in place before the first callback.
    if (!client_) client_ = new RecordingClient;
    CefWindowInfo info;
    info.SetAsChild(host_, RECT{0, 0, 780, 560});
    if (!CefBrowserHost::CreateBrowser(info, client_.get(), url, settings, nullptr)) return nullptr;
    // A refused creation and a wait that runs out both give the caller null.
    WaitUntil([&] { return client_->Browser() != nullptr; });
    return client_->Browser();
  }

  // Both conditions are needed. The address alone can match while the page is still loading, and
  // IsLoading alone can be false while the previous page is still shown.
  bool WaitForPage(CefRefPtr<CefBrowser> browser, const std::string& tail) {
    return WaitUntil(
        [&] { return EndsWith(browser->GetMainFrame()->GetURL().ToString(), tail) && !browser->IsLoading(); });
  }

  bool WaitForTitle(const std::string& title) {
    return WaitUntil([&] {
      const auto titles = client_->EventsOf("OnTitleChange");
      // Only the newest title counts, so titles reported on the way, such as one from the markup
      // before a script changes it, do no harm.
      return !titles.empty() && titles.back().text == title;
    });
  }

  size_t hitsBefore_ = 0;
  HWND host_ = nullptr;
  CefRefPtr<RecordingClient> client_;
};

TEST_F(BrowserTest, AfterCreatedComesOnceFromTheLoopAsAChildWindowOfTheHost) {
  // The steps of Open are written out here because the count has to be read between CreateBrowser
  // and the first wait.
  host_ = CreateHostWindow();
  client_ = new RecordingClient;
  CefWindowInfo info;
  // The edges 5, 6, 405 and 306 make a client area of 400 by 300, checked below.
  info.SetAsChild(host_, RECT{5, 6, 405, 306});
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client_.get(), Url("/index.html"), CefBrowserSettings(), nullptr));
  EXPECT_EQ(client_->Count("OnAfterCreated"), 0) << "OnAfterCreated must not run inside CreateBrowser";
  ASSERT_TRUE(WaitUntil([&] { return client_->Browser() != nullptr; }));
  ASSERT_TRUE(WaitForPage(client_->Browser(), "/index.html"));
  EXPECT_EQ(client_->Count("OnAfterCreated"), 1);
  const HWND browserWindow = client_->Browser()->GetHost()->GetWindowHandle();
  ASSERT_TRUE(IsWindow(browserWindow));
  EXPECT_EQ(GetParent(browserWindow), host_);
  RECT rect{};
  GetClientRect(browserWindow, &rect);
  EXPECT_EQ(rect.right - rect.left, 400);
  EXPECT_EQ(rect.bottom - rect.top, 300);
  // A resize through the window call must reach the Qt widget behind the handle, so the widget is
  // asked for its width.
  EXPECT_TRUE(MoveWindow(browserWindow, 0, 0, 200, 100, TRUE));
  EXPECT_EQ(win32qt::WidgetFromHwnd(browserWindow)->width(), 200);
  EXPECT_NE(client_->Browser()->GetIdentifier(), 0);
  EXPECT_TRUE(client_->Browser()->IsSame(client_->Browser()));
  EXPECT_FALSE(client_->Browser()->IsPopup());
}

TEST_F(BrowserTest, CreateBrowserRefusesAWindowInfoWithoutParent) {
  client_ = new RecordingClient;
  EXPECT_FALSE(
      CefBrowserHost::CreateBrowser(CefWindowInfo(), client_.get(), Url("/index.html"), CefBrowserSettings(), nullptr));
  // OnAfterCreated comes later from the loop, so a count of zero straight after the refusal would
  // prove nothing.
  Settle(200ms);
  EXPECT_EQ(client_->Count("OnAfterCreated"), 0);
}

struct NavigationCase {
  const char* name;
  const char* start;
  // Expected OnBeforeBrowse calls, in order: address tail, main frame, redirect.
  std::vector<std::tuple<std::string, bool, bool>> expected;
};

class OnBeforeBrowseTest : public BrowserTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(OnBeforeBrowseTest, ReportsEveryNavigation) {
  const NavigationCase& c = GetParam();
  CefRefPtr<CefBrowser> browser = Open(Url(c.start));
  ASSERT_TRUE(browser);
  // The wait accepts the expected number or more. After the settling time the exact comparison
  // catches surplus calls, and it also keeps expected[i] in range in the loop.
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeBrowse") >= int(c.expected.size()); }));
  Settle(300ms);
  const auto events = client_->EventsOf("OnBeforeBrowse");
  ASSERT_EQ(events.size(), c.expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& [tail, main, redirect] = c.expected[i];
    EXPECT_TRUE(EndsWith(events[i].url, tail)) << events[i].url << " should end with " << tail;
    EXPECT_EQ(events[i].mainFrame, main) << events[i].url;
    // The event's general `flag` field means a redirect for this callback; for OnBeforePopup it
    // means a user gesture.
    EXPECT_EQ(events[i].flag, redirect) << events[i].url;
    EXPECT_EQ(events[i].browserId, browser->GetIdentifier());
  }
}

// The redirect case expects two calls for one load: the address asked for, then its target with
// the redirect flag set. The first address also ends with "/target.html", so the flag is what
// separates the two.
INSTANTIATE_TEST_SUITE_P(
    Navigations, OnBeforeBrowseTest,
    ::testing::Values(NavigationCase{"MainFrame", "/index.html", {{"/index.html", true, false}}},
                      NavigationCase{"SubFrame",
                                     "/frames.html",
                                     {{"/frames.html", true, false}, {"/target.html?inner", false, false}}},
                      NavigationCase{"Redirect",
                                     "/redirect?to=/target.html",
                                     {{"/redirect?to=/target.html", true, false}, {"/target.html", true, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserTest, TheSameAddressTwiceIsReportedTwice) {
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  browser->GetMainFrame()->LoadURL(Url("/target.html"));
  ASSERT_TRUE(WaitForPage(browser, "/target.html"));
  browser->GetMainFrame()->LoadURL(Url("/target.html"));
  // WaitForPage cannot show that the second load began, since the address already matches. The
  // count can: one call for index.html and two for target.html.
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeBrowse") == 3; }));
  EXPECT_TRUE(EndsWith(client_->EventsOf("OnBeforeBrowse")[2].url, "/target.html"));
}

TEST_F(BrowserTest, ReturningTrueFromOnBeforeBrowseCancelsTheNavigationWithErrAborted) {
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  // Set only after the first page has loaded. Returning true for this one address cancels it,
  // while others would still pass.
  client_->onBeforeBrowse = [](auto, auto, const std::string& url) { return EndsWith(url, "/target.html?cancel"); };
  browser->GetMainFrame()->LoadURL(Url("/target.html?cancel"));
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeBrowse") == 2; }));
  // Gives a request that slipped through time to reach the server, and a second error time to be
  // recorded.
  Settle(500ms);
  EXPECT_TRUE(EndsWith(browser->GetMainFrame()->GetURL().ToString(), "/index.html"));
  EXPECT_FALSE(Requested("/target.html?cancel"));
  const auto errors = client_->EventsOf("OnLoadError");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, ERR_ABORTED);
  EXPECT_EQ(errors[0].url, Url("/target.html?cancel"));
}

// The program opens its game window from here and sends the login browser
// back to the login page: that load must win over the game page.
TEST_F(BrowserTest, LoadUrlInsideOnBeforeBrowseRunsAfterTheCallbackAndWins) {
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  const std::string login = Url("/login.html");
  client_->onBeforeBrowse = [&](CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, const std::string& url) {
    // The login address has no "client=2", so its own pass through this hook starts no further
    // load. The hook still returns false, so the game page is not cancelled and the login page has
    // to win by replacing it.
    if (url.find("client=2") != std::string::npos) frame->LoadURL(login);
    return false;
  };
  browser->GetMainFrame()->LoadURL(Url("/game.html?client=2"));
  ASSERT_TRUE(WaitForPage(browser, "/login.html"));
  // A game page that arrived late would replace the login page during this time.
  Settle(700ms);
  EXPECT_EQ(browser->GetMainFrame()->GetURL().ToString(), login);
  // Depth 0 means that no callback ran within another. If LoadURL navigated at once, the login
  // page's OnBeforeBrowse would come from inside the hook and show a greater depth.
  for (const auto& event : client_->Events())
    EXPECT_EQ(event.depth, 0) << event.kind << " " << event.url << " came inside another callback";
}

struct PopupCase {
  const char* name;
  const char* page;
  const char* target;
};

class PopupTest : public BrowserTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, OnBeforePopupGetsTheTargetAndTrueOpensNothing) {
  CefRefPtr<CefBrowser> browser = Open(Url(GetParam().page));
  // No onBeforePopup hook is set, so the client's own answer decides, and it has to refuse the
  // pop-up.
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforePopup") == 1; }));
  EXPECT_EQ(client_->EventsOf("OnBeforePopup")[0].url, Url(GetParam().target));
  EXPECT_FALSE(client_->EventsOf("OnBeforePopup")[0].flag) << "a script's pop-up is no user gesture";
  Settle(700ms);
  // The one browser created is the opener.
  EXPECT_EQ(client_->Count("OnAfterCreated"), 1);
  EXPECT_FALSE(Requested(GetParam().target));
}

TEST_P(PopupTest, FalseWithAParentWindowOpensAChildPopupBrowser) {
  // The page opens its pop-up while it loads, so the hook must be set before Open; set afterwards
  // it could come too late.
  client_ = new RecordingClient;
  HWND popupHost = nullptr;
  client_->onBeforePopup = [&](const std::string&, CefWindowInfo& info) {
    popupHost = CreateHostWindow();
    // The hook changes the caller's window info. The parent given here makes the pop-up a child of
    // popupHost, and false lets it open.
    info.SetAsChild(popupHost, RECT{0, 0, 300, 200});
    return false;
  };
  CefRefPtr<CefBrowser> browser = Open(Url(GetParam().page));
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnAfterCreated") == 2; }));
  // Browsers are listed in the order of their creation, so the opener is at 0 and the pop-up at 1.
  CefRefPtr<CefBrowser> popup = client_->Browsers()[1];
  EXPECT_TRUE(popup->IsPopup());
  EXPECT_EQ(GetParent(popup->GetHost()->GetWindowHandle()), popupHost);
  EXPECT_EQ(popup->GetHost()->GetOpenerWindowHandle(), browser->GetHost()->GetWindowHandle());
  EXPECT_TRUE(WaitForPage(popup, GetParam().target));
  // TearDown knows only host_, so this window has to go here. Otherwise the pop-up would stay open
  // and TearDown would wait in vain for its OnBeforeClose.
  DestroyWindow(popupHost);
}

// Both pages act from a script, one with window.open and one by clicking a _blank link, so neither
// counts as a user gesture.
INSTANTIATE_TEST_SUITE_P(Popups, PopupTest,
                         ::testing::Values(PopupCase{"WindowOpen", "/open.html", "/target.html?open"},
                                           PopupCase{"TargetBlank", "/blank.html", "/target.html?blank"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TerminationCase {
  const char* name;
  int signal;
  cef_termination_status_t status;
};

class RendererTerminationTest : public BrowserTest, public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(RendererTerminationTest, IsReportedOnceWithItsStatusAndNothingReloads) {
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  const int navigations = client_->Count("OnBeforeBrowse");
  // The result must be above zero: if no renderer got the signal, the wait below could only run
  // out.
  ASSERT_GT(testsupport::SignalRenderers(getpid(), GetParam().signal), 0);

  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnRenderProcessTerminated") == 1; }));
  const auto event = client_->EventsOf("OnRenderProcessTerminated")[0];
  EXPECT_EQ(GetParam().status, event.code);
  EXPECT_EQ(browser->GetIdentifier(), event.browserId);
  EXPECT_FALSE(browser->IsLoading());
  Settle(700ms);
  EXPECT_EQ(navigations, client_->Count("OnBeforeBrowse")) << "reloading is the client's decision";
  EXPECT_EQ(1, client_->Count("OnRenderProcessTerminated"));

  browser->Reload();
  // The page stopped loading when its renderer ended, so IsLoading alone would be satisfied at
  // once. The higher navigation count shows that the reload really began.
  EXPECT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeBrowse") > navigations && !browser->IsLoading(); }));
}

INSTANTIATE_TEST_SUITE_P(Signals, RendererTerminationTest,
                         ::testing::Values(TerminationCase{"Segfault", SIGSEGV, TS_PROCESS_CRASHED},
                                           TerminationCase{"Kill", SIGKILL, TS_PROCESS_WAS_KILLED}),
                         [](const auto& info) { return std::string(info.param.name); });

// A muted page stays muted when it moves on and when its renderer is replaced; a closed browser has
// no page left to mute.
TEST_F(BrowserTest, AudioMutedHoldsAcrossNavigationsAndANewRenderer) {
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  EXPECT_FALSE(browser->GetHost()->IsAudioMuted());
  browser->GetHost()->SetAudioMuted(true);
  EXPECT_TRUE(browser->GetHost()->IsAudioMuted());

  browser->GetMainFrame()->LoadURL(Url("/target.html"));
  ASSERT_TRUE(WaitForPage(browser, "/target.html"));
  EXPECT_TRUE(browser->GetHost()->IsAudioMuted()) << "after a navigation";

  // Ending the renderer forces the reload into a new process, so the muting has to be kept outside
  // the old one.
  ASSERT_GT(testsupport::SignalRenderers(getpid(), SIGKILL), 0);
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnRenderProcessTerminated") == 1; }));
  browser->Reload();
  ASSERT_TRUE(WaitForPage(browser, "/target.html"));
  EXPECT_TRUE(browser->GetHost()->IsAudioMuted()) << "in a new renderer";

  browser->GetHost()->SetAudioMuted(false);
  EXPECT_FALSE(browser->GetHost()->IsAudioMuted());

  DestroyWindow(host_);
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeClose") == 1; }));
  // The test still holds the browser object, so calls remain possible after OnBeforeClose. The
  // request to mute has no effect then, and the state reads false.
  browser->GetHost()->SetAudioMuted(true);
  EXPECT_FALSE(browser->GetHost()->IsAudioMuted());
}

TEST_F(BrowserTest, TitleChangesAreReported) {
  Open(Url("/script-title.html"));
  EXPECT_TRUE(WaitForTitle("scripted"));
}

TEST_F(BrowserTest, BrowserSettingsAreHonoured) {
  CefBrowserSettings settings;
  settings.javascript = STATE_DISABLED;
  CefRefPtr<CefBrowser> browser = Open(Url("/script-title.html"), settings);
  ASSERT_TRUE(WaitForPage(browser, "/script-title.html"));
  ASSERT_TRUE(WaitForTitle("static"));
  // "static" may be reported first even when scripts run, so the title has to hold for a while
  // before the last one is compared.
  Settle(300ms);
  EXPECT_EQ(client_->EventsOf("OnTitleChange").back().text, "static");
}

TEST_F(BrowserTest, AnUnresolvableHostReportsChromiumsErrorCodeAndText) {
  // The top-level domain "invalid" is reserved and never resolves, so the failure needs no special
  // network setup.
  Open("http://nowhere.invalid/");
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnLoadError") == 1; }));
  const auto error = client_->EventsOf("OnLoadError")[0];
  EXPECT_EQ(error.code, ERR_NAME_NOT_RESOLVED);
  EXPECT_NE(error.text.find("ERR_NAME_NOT_RESOLVED"), std::string::npos) << error.text;
  EXPECT_EQ(error.url, "http://nowhere.invalid/");
  EXPECT_TRUE(error.mainFrame);
}

// Known limit of the engine: a navigation replaced by a newer one before it
// answered is folded into the new load and reports no ERR_ABORTED.
TEST_F(BrowserTest, AReplacedNavigationIsNotReported) {
  CefRefPtr<CefBrowser> browser = Open(Url("/hang"));
  // The request has reached the server but the page has not finished, so the next load replaces a
  // navigation under way.
  ASSERT_TRUE(WaitUntil([&] { return Requested("/hang"); }));
  browser->GetMainFrame()->LoadURL(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  Settle(300ms);
  EXPECT_EQ(client_->Count("OnLoadError"), 0);
}

// The program answers a load error with its own page under the failed
// address; neither the page nor failures inside it may start the cycle again.
TEST_F(BrowserTest, LoadStringContentShowsUnderItsAddressAndReportsNoErrors) {
  client_ = new RecordingClient;
  Open("http://nowhere.invalid/");
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnLoadError") == 1; }));
  // The page's policy allows images over http and blocks the rest. The image thus fails at the
  // name lookup and the frame at the policy, two different failures that must both stay
  // unreported.
  client_->Browser()->GetMainFrame()->LoadString(
      "<html><head><meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src http:\">"
      "<title>own error</title></head><body><img src=\"http://img.nowhere.invalid/x.png\">"
      "<iframe src=\"http://frame.nowhere.invalid/\"></iframe></body></html>",
      "http://nowhere.invalid/");
  // The page keeps the failed address, so WaitForPage could not tell it from the failed load. Its
  // title can.
  ASSERT_TRUE(WaitForTitle("own error"));
  Settle(1s);
  EXPECT_EQ(client_->Count("OnLoadError"), 1);
  EXPECT_EQ(client_->Count("OnBeforeBrowse"), 1) << "the program's own page is no visit to the failed address";
  EXPECT_EQ(client_->Browser()->GetMainFrame()->GetURL().ToString(), "http://nowhere.invalid/");
}

// Known limit of the engine: failed sub-frame loads are not reported at all.
TEST_F(BrowserTest, SubFrameLoadErrorsAreNotReported) {
  CefRefPtr<CefBrowser> browser = Open(Url("/bad-frame.html"));
  ASSERT_TRUE(WaitForPage(browser, "/bad-frame.html"));
  // The main page finishes even though its frame cannot load, so a late error from the frame gets
  // time to show up.
  Settle(1s);
  EXPECT_EQ(client_->Count("OnLoadError"), 0);
}

TEST_F(BrowserTest, DestroyingTheHostWindowClosesTheBrowserAndReleasesTheClient) {
  // The count covers the clients of the whole executable, so it is taken before Open makes one and
  // compared with that value instead of zero.
  const int aliveBefore = RecordingClient::Alive();
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  const HWND browserWindow = browser->GetHost()->GetWindowHandle();
  ASSERT_TRUE(DestroyWindow(host_));
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeClose") == 1; }));
  std::vector<std::string> order;
  for (const auto& event : client_->Events())
    if (event.kind == "DoClose" || event.kind == "OnBeforeClose") order.push_back(event.kind);
  EXPECT_EQ(order, (std::vector<std::string>{"DoClose", "OnBeforeClose"}));
  EXPECT_FALSE(IsWindow(browserWindow));
  // The test's reference keeps the browser object alive after its window is gone; it then has
  // neither a window nor a client.
  EXPECT_EQ(browser->GetHost()->GetWindowHandle(), nullptr);
  EXPECT_EQ(browser->GetHost()->GetClient(), nullptr);
  // Every reference has to go before the count can fall back: those the client keeps, then the
  // browser, then the client itself.
  client_->Forget();
  browser = nullptr;
  client_ = nullptr;
  EXPECT_EQ(RecordingClient::Alive(), aliveBefore);
}

TEST_F(BrowserTest, CloseBrowserAsksDoCloseThenSendsWmCloseToTheTopLevelWindow) {
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  const int closesBefore = WmCloseCount();
  browser->GetHost()->CloseBrowser(false);
  // Checked without a wait, because DoClose has to be asked inside CloseBrowser itself.
  EXPECT_EQ(client_->Count("DoClose"), 1);
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeClose") == 1; }));
  // WmCloseCount is a running total, so only the difference counts. The host window's end must not
  // ask DoClose a second time, which the last check covers.
  EXPECT_EQ(WmCloseCount(), closesBefore + 1);
  EXPECT_FALSE(IsWindow(host_));
  EXPECT_EQ(client_->Count("DoClose"), 1);
}

TEST_F(BrowserTest, CloseBrowserLeavesTheWindowsAloneWhenDoCloseReturnsTrue) {
  client_ = new RecordingClient;
  // True makes CloseBrowser stop there. It does not hold off the end of the host window: TearDown
  // still destroys that and expects OnBeforeClose.
  client_->onDoClose = [](CefRefPtr<CefBrowser>) { return true; };
  CefRefPtr<CefBrowser> browser = Open(Url("/index.html"));
  ASSERT_TRUE(WaitForPage(browser, "/index.html"));
  const int closesBefore = WmCloseCount();
  browser->GetHost()->CloseBrowser(false);
  Settle(300ms);
  EXPECT_EQ(WmCloseCount(), closesBefore);
  EXPECT_TRUE(IsWindow(browser->GetHost()->GetWindowHandle()));
  EXPECT_EQ(client_->Count("OnBeforeClose"), 0);
}

}  // namespace

int main(int argc, char** argv) { return RunAllTests(argc, argv, new PageServerEnvironment(kPages)); }

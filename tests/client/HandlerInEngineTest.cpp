// The browser client in a real engine on a virtual display, started with the program's own
// application object and switches: game entry, pop-ups, titles, load errors, renderer crashes,
// local files, what pages of the game's sites and of others read, and hostile addresses as a
// player's browser meets them, and the list of open browsers. Names under .example are sites of
// the test's server, as if on the internet.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <tuple>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineTestHarness.h"
#include "EngineVersion.h"
#include "TestHttpServer.h"
#include "app/SimpleApp.h"
#include "client/GameEntry.h"
#include "client/SimpleHandler.h"
#include "qt/QtBridge.h"
#include "include/cef_browser.h"
#include "support/FakeOpener.h"
#include "support/RendererProcesses.h"
#include "support/Xdo.h"

using namespace cefharness;

namespace {

// StartWindowProc fills this and the fixture's SetUp empties it, so a test compares only the
// reports made after its blank page was up.
std::vector<std::wstring> g_entries;  // addresses the start window was told of, in order

LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_ENTER_GAME) return DefWindowProcW(hwnd, msg, wParam, lParam);
  // The pointer is good only while the message is being handled, so the text is copied into the
  // list here.
  g_entries.push_back(reinterpret_cast<const wchar_t*>(lParam));
  return 0;
}

HWND CreateStartWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = StartWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"RecordingStartWindow";
  RegisterClassW(&wc);
  return CreateWindowExW(0, L"RecordingStartWindow", L"start", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

const char* const kPages[][2] = {
    {"blank.html", "<html><head><title>blank</title></head></html>"},
    {"target.html", "<html><head><title>target</title></head><body>target</body></html>"},
    {"frames.html",
     "<html><head><title>frames</title></head><body><iframe src=\"/target.html?client=3\"></iframe></body></html>"},
    {"popups.html",
     "<html><head><title>popups</title></head><body><script>"
     "for (const t of ['http://popup.example/a', 'file:///etc/passwd', 'javascript:void(0)', 'smb://server/share'])"
     "  window.open(t);"
     "document.title = 'popups-done';</script></body></html>"},
    // Each click asks for three pop-ups; the address to open may come in the query.
    {"clicker.html",
     "<html><head><title>clicker</title></head><body style=\"margin:0\">"
     "<button id=\"b\" style=\"width:100%;height:300px\">open</button><script>"
     "const t = new URLSearchParams(location.search).get('t') || 'http://popup.example/';"
     "document.getElementById('b').onclick = () => { for (let i = 0; i < 3; ++i) window.open(t + i); };"
     "</script></body></html>"},
    {"secret.html", "<html><head><title>SECRET-CONTENT</title></head><body>SECRET-CONTENT</body></html>"},
    {"secret.js", "window.leak = 'SECRET-CONTENT';"},
    {"top.html",
     "<html><body><script>top.location.href = new URLSearchParams(location.search).get('f');"
     "</script></body></html>"},
    // Tries one way of reaching the file:// address `f`; the title says what the page could read
    // ("done:<text>"), or "done:tried" for a navigation, whose success shows as the secret's title.
    // Reads the address `u` by the route `r` and says in its title what it got ("done:read <text>"
    // or "done:refused"); in a frame it tells the page around it, which puts it in its title.
    {"reader.html",
     "<html><head><title>reader</title></head><body><script>"
     "const q = new URLSearchParams(location.search), u = q.get('u');"
     "const report = t => { const text = 'done:' + String(t).slice(0, 60);"
     "  if (parent !== window) parent.postMessage(text, '*'); else document.title = text; };"
     "const text = t => report(t.includes('SECRET') ? 'read ' + t : 'refused');"
     "const routes = {"
     "  fetch: () => fetch(u, {credentials: 'include'}).then(r => r.text()).then(text, () => report('refused')),"
     "  xhr: () => { const x = new XMLHttpRequest(); x.onload = () => text(x.responseText);"
     "    x.onerror = () => report('refused'); x.open('GET', u); x.withCredentials = true; x.send(); },"
     "  sharedWorker: () => { const w = new SharedWorker('/reading-worker.js?u=' + encodeURIComponent(u));"
     "    w.port.onmessage = e => text(e.data); w.port.start(); },"
     "  image: () => { const i = new Image(); i.onload = () => report('read the image');"
     "    i.onerror = () => report('refused'); i.src = u; },"
     "  frame: () => { const i = document.createElement('iframe'); i.src = u;"
     "    i.onload = () => { let t = 'refused'; try { t = i.contentDocument.body.innerText; } catch (e) {} text(t); };"
     "    document.body.appendChild(i); },"
     "  parent: () => { let t = 'refused'; try { t = parent.document.title; } catch (e) {} text(t); },"
     "};"
     "routes[q.get('r')]();"
     "</script></body></html>"},
    {"reading-worker.js",
     "onconnect = e => { const port = e.ports[0];"
     "  fetch(new URLSearchParams(location.search).get('u'), {credentials: 'include'})"
     "    .then(r => r.text()).then(t => port.postMessage(t), () => port.postMessage('refused')); };"},
    // A page of a site titled SECRET-CONTENT with a frame of another site in it (its address in
    // `f`), whose report it puts in its title.
    {"framing.html",
     "<html><head><title>SECRET-CONTENT</title></head><body><script>"
     "addEventListener('message', e => { document.title = e.data; });"
     "const i = document.createElement('iframe'); i.src = new URLSearchParams(location.search).get('f');"
     "document.body.appendChild(i);"
     "</script></body></html>"},
    {"attack.html",
     "<html><head><title>attack</title></head><body><script>"
     "const q = new URLSearchParams(location.search), f = q.get('f');"
     "const report = t => { document.title = 'done:' + t; };"
     "const readFrame = src => { const i = document.createElement('iframe'); i.src = src;"
     "  const read = () => { let t = 'refused'; try { t = i.contentDocument.body.innerText || 'empty'; } catch (e) {}"
     "    report(t); };"
     "  i.onload = read; setTimeout(read, 3000); document.body.appendChild(i); };"
     "const navigate = go => { report('tried'); setTimeout(go, 0); };"
     "const routes = {"
     "  iframe: () => readFrame(f),"
     "  redirectedIframe: () => readFrame('/redirect?to=' + encodeURIComponent(f)),"
     "  fetch: () => fetch(f).then(r => r.text()).then(report, () => report('refused')),"
     "  xhr: () => { const x = new XMLHttpRequest(); x.onload = () => report(x.responseText);"
     "    x.onerror = () => report('refused'); x.open('GET', f); x.send(); },"
     "  script: () => { const s = document.createElement('script'); s.src = f.replace('.html', '.js');"
     "    s.onload = () => report(window.leak || 'empty'); s.onerror = () => report('refused');"
     "    document.body.appendChild(s); },"
     "  location: () => navigate(() => { location.href = f; }),"
     "  link: () => navigate(() => { const a = document.createElement('a'); a.href = f;"
     "    document.body.appendChild(a); a.click(); }),"
     "  form: () => navigate(() => { const m = document.createElement('form'); m.action = f; m.method = 'GET';"
     "    document.body.appendChild(m); m.submit(); }),"
     "  redirect: () => navigate(() => { location.href = '/redirect?to=' + encodeURIComponent(f); }),"
     "  refresh: () => navigate(() => { const m = document.createElement('meta'); m.httpEquiv = 'refresh';"
     "    m.content = '0;url=' + f; document.head.appendChild(m); }),"
     "  topFromFrame: () => navigate(() => { const i = document.createElement('iframe');"
     "    i.src = 'top.html?f=' + encodeURIComponent(f); document.body.appendChild(i); }),"
     "};"
     "addEventListener('load', () => routes[q.get('route')]());"
     "</script></body></html>"},
};

class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Every name under .example is a site on this machine's test server, as if on the internet.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--host-resolver-rules=\"MAP *.example 127.0.0.1\"", 1);
    CefSettings settings;
    settings.no_sandbox = 1;
    ASSERT_TRUE(CefInitialize(CefMainArgs(nullptr), settings, new SimpleApp, nullptr));
    folder = MakeTempFolder();
    for (const auto& page : kPages) WriteFile(folder + "/" + page[0], page[1]);
    WriteFile(
        folder + "/dot.png",
        std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
                    "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00"
                    "\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                    69));
    server = std::make_unique<TestHttpServer>(QString::fromStdString(folder));
    ASSERT_TRUE(server->Start());
    g_hMainWnd = CreateStartWindow();
  }

  void TearDown() override {
    DestroyWindow(g_hMainWnd);
    CefShutdown();
    server.reset();
    std::filesystem::remove_all(folder);
  }

  static inline std::string folder;
  static inline std::unique_ptr<TestHttpServer> server;
};

std::string Url(const std::string& path) { return EngineEnvironment::server->Url(path); }

// Counts the browsers the engine has handed the client (on the engine's thread), each once the
// client has it in its list.
class CountingHandler : public SimpleHandler {
 public:
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    // The base class runs first, so a test that sees the count go up finds the browser in the list
    // as well.
    SimpleHandler::OnAfterCreated(browser);
    ++created;
  }
  std::atomic<int> created{0};
};

// The settings the program's windows give their browsers.
CefBrowserSettings ProgramBrowserSettings() {
  CefBrowserSettings settings;
  // This is what lets one file: page read another. The file-page frame row of kFileRoutes, which
  // reads the frame's document, depends on it.
  settings.file_access_from_file_urls = STATE_ENABLED;
  settings.local_storage = STATE_ENABLED;
  return settings;
}

// Counts the requests for exactly this path since the server started, over all tests. A test
// therefore takes the number first and looks for the difference.
int HitsOf(const std::string& path) {
  const auto& hits = EngineEnvironment::server->Hits();
  return static_cast<int>(std::count_if(hits.begin(), hits.end(), [&](const auto& hit) { return hit.path == path; }));
}

// One host window with one browser of a fresh client, on the blank page.
class ClientInEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = CreateHostWindow();
    handler_ = new CountingHandler;
    CefWindowInfo info;
    info.SetAsChild(host_, RECT{0, 0, 610, 390});
    CefBrowserHost::CreateBrowser(info, handler_.get(), Url("/blank.html"), ProgramBrowserSettings(), nullptr);
    // The browser is created asynchronously. It has to be in the list before Title can use it, and
    // the title shows that the page has loaded, so each test starts from a known page.
    ASSERT_TRUE(WaitUntil([&] { return handler_->GetBrowser() && Title() == L"blank"; }));
    g_entries.clear();
  }

  void TearDown() override {
    DestroyWindow(host_);
    // The browser leaves the client's list some time after its host window is destroyed. Waiting
    // here keeps its closing out of the next test.
    EXPECT_TRUE(WaitUntil([&] { return !handler_->GetBrowser(); }));
  }

  void Load(const std::string& url) { handler_->GetBrowser()->GetMainFrame()->LoadURL(url); }

  // Reads the text of the browser's own window, where the client puts the page title. At most 511
  // characters fit, so a longer text is cut.
  std::wstring Title() const {
    wchar_t text[512] = {};
    GetWindowTextW(handler_->GetBrowser()->GetHost()->GetWindowHandle(), text, 512);
    return text;
  }

  // The page's visible text, shown through its title.
  bool WaitForText(const std::wstring& part) {
    // The script runs again on each try because a load in between replaces the page and its title.
    // The pause gives the new title time to get from the page to the window. Afterwards Title
    // returns the page's text, which callers go on to search; the page's real title is lost.
    return WaitUntil([&] {
      handler_->GetBrowser()->GetMainFrame()->ExecuteJavaScript(
          "document.title = document.body ? document.body.innerText : ''", "", 0);
      Settle(100ms);
      return Title().find(part) != std::wstring::npos;
    });
  }

  void Run(const std::string& script) { handler_->GetBrowser()->GetMainFrame()->ExecuteJavaScript(script, "", 0); }

  std::string CurrentUrl() const { return handler_->GetBrowser()->GetMainFrame()->GetURL().ToString(); }

  // A player's click at a point of the browser's page.
  void ClickPage(int x, int y) {
    // The click is made in screen coordinates, so the window's corner is added. It arrives as real
    // input and counts as a user gesture, which a click made through Run would not.
    RECT rect{};
    GetWindowRect(handler_->GetBrowser()->GetHost()->GetWindowHandle(), &rect);
    testsupport::Xdo::Click(rect.left + x, rect.top + y);
  }

  HWND host_ = nullptr;
  CefRefPtr<CountingHandler> handler_;
};

struct NavigationCase {
  const char* name;
  std::string path;
  const wchar_t* title;    // of the page the navigation ends on
  const char* entry_path;  // the address reported as game entry, or null
};

// The marker is matched as plain, case-sensitive text: "client=2" is found at the start of
// "client=25", but not in "Client=2". Two markers in one address still make one report. In the
// redirect row the first address holds "client%3D2", which does not match, so the report can only
// come from the address redirected to.
const NavigationCase kNavigations[] = {
    {"MarkerStartsLongerValue", "/target.html?client=25", L"target", "/target.html?client=25"},
    {"UpperCaseMarker", "/target.html?Client=2", L"target", nullptr},
    {"BothMarkersOneMessage", "/target.html?client=2&client=3", L"target", "/target.html?client=2&client=3"},
    {"MarkerInSubFrame", "/frames.html", L"frames", "/target.html?client=3"},
    {"MarkerBehindRedirect", "/redirect?to=%2Ftarget.html%3Fclient%3D2", L"target", "/target.html?client=2"},
    {"NoMarker", "/target.html?client=1", L"target", nullptr},
};

class GameEntryTable : public ClientInEngine, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(GameEntryTable, ReportsMarkedAddressesAndLetsEveryNavigationProceed) {
  const NavigationCase& c = GetParam();
  Load(Url(c.path));

  ASSERT_TRUE(WaitUntil([&] { return Title() == c.title; })) << "the navigation must go on";
  std::vector<std::wstring> expected;
  if (c.entry_path) expected.push_back(CefString(Url(c.entry_path)).ToWString());
  // A sub-frame may start its navigation after the page has its title.
  EXPECT_TRUE(WaitUntil([&] { return g_entries == expected; }));
  // The wait above ends as soon as the list matches, which for an unmarked address is at once. The
  // second look after a pause catches a report that comes late or twice.
  Settle(200ms);
  EXPECT_EQ(expected, g_entries);
}

INSTANTIATE_TEST_SUITE_P(Navigations, GameEntryTable, ::testing::ValuesIn(kNavigations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientInEngine, SameMarkedAddressTwiceIsReportedTwice) {
  const std::string marked = Url("/target.html?client=2");
  Load(marked);
  // Waiting for the title too lets the first navigation finish before the second starts. The
  // second ends on the same title, so only the number of entries can show it.
  ASSERT_TRUE(WaitUntil([&] { return g_entries.size() == 1 && Title() == L"target"; }));
  Load(marked);
  EXPECT_TRUE(WaitUntil([&] { return g_entries.size() == 2; }));
}

TEST_F(ClientInEngine, PopupsAPageOpensByItselfNeverReachTheSystemBrowser) {
  testsupport::FakeOpener opener(0);
  Load(Url("/popups.html"));
  ASSERT_TRUE(WaitUntil([&] { return Title() == L"popups-done"; }));

  // Nothing signals that a pop-up was dropped, so the test gives a wrongly passed one a full
  // second to show up.
  Settle(1000ms);
  EXPECT_TRUE(opener.CallsOf("xdg-open").empty());
  EXPECT_EQ(1, handler_->created) << "no pop-up browser either";
}

struct GestureCase {
  const char* name;
  int clicks;
  testsupport::FakeOpener::Calls expected;  // what xdg-open is asked, in order
};

// Each click starts the page's loop at 0 again, so two clicks give the same first address twice.
// The addresses ending in 1 and 2 must never appear.
const GestureCase kGestures[] = {
    {"OneClickOnePopup", 1, {{"http://popup.example/0"}}},
    {"TwoClicksTwoPopups", 2, {{"http://popup.example/0"}, {"http://popup.example/0"}}},
};

// Without this overload the test framework would print the case as raw bytes in its messages.
void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

class PopupGestureTable : public ClientInEngine, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(PopupGestureTable, EachClickHandsItsFirstPopupToTheSystemBrowserAndDropsTheRest) {
  testsupport::FakeOpener opener(0);
  Load(Url("/clicker.html"));
  ASSERT_TRUE(WaitUntil([&] { return Title() == L"clicker"; }));
  Settle(300ms);

  for (int i = 0; i < GetParam().clicks; ++i) {
    ClickPage(300, 150);
    // The next click waits until this one's address has arrived, which ties each call to its own
    // click. The pause after it leaves time for the two pop-ups that should be dropped to appear
    // if they were let through.
    ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(opener.CallsOf("xdg-open").size()) == i + 1; }));
    Settle(500ms);
  }
  EXPECT_EQ(GetParam().expected, opener.CallsOf("xdg-open"));
  // The one browser counted is the fixture's own, so no pop-up became a browser of the client.
  EXPECT_EQ(1, handler_->created);
}

INSTANTIATE_TEST_SUITE_P(Clicks, PopupGestureTable, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientInEngine, TitleGoesToTheBrowserWindowNotTheHost) {
  Load(Url("/target.html"));
  ASSERT_TRUE(WaitUntil([&] { return Title() == L"target"; }));

  wchar_t caption[64] = {};
  GetWindowTextW(host_, caption, 64);
  EXPECT_STREQ(L"host", caption);
}

TEST_F(ClientInEngine, UnresolvableHostShowsTheErrorPageWithCodeAndAddress) {
  Load("http://nowhere.invalid/");
  EXPECT_TRUE(WaitForText(L"Failed to load URL nowhere.invalid/ with error "));
  // WaitForText has left the page's whole text in the title, so the error code can be looked up
  // there.
  EXPECT_NE(std::wstring::npos, Title().find(L"(-105)."));
}

// An address on this machine where nothing listens: its loads are refused at once.
std::string RefusingUrl(const std::string& path) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 in the address lets the system pick a free port, and getsockname reads back which one.
  // The socket never listens and is closed at once, so a connection to that port is refused.
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

struct RetryCase {
  const char* name;
  const char* path;
};

// A fragment too: the error page stands under the failed address, and going to that address from
// it must still load it, not just scroll.
const RetryCase kRetryAddresses[] = {
    {"WithQuery", "/portal.html?a=1"},
    {"WithFragment", "/portal.html#news"},
};

class RetryTable : public ClientInEngine, public ::testing::WithParamInterface<RetryCase> {};

// The error page's own script runs under its content security policy and loads the address again:
// by itself after waits that double, and at once when the page hears the network is back.
TEST_P(RetryTable, ARefusedLoadRetriesAfterGrowingWaitsAndAtOnceWhenTheNetworkIsBack) {
  const std::string address = RefusingUrl(GetParam().path);
  Load(address);
  ASSERT_TRUE(WaitForText(L"Trying again by itself in 2 s"));
  EXPECT_NE(std::wstring::npos, Title().find(L"Failed to load URL 127.0.0.1:"));
  // The clock starts when the test first sees the text, which can be a little after the page began
  // its two seconds. The limit below is therefore 1.5 s and not the full 2 s.
  const auto shown = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitForText(L"Trying again by itself in 4 s")) << "the page was loaded again and failed again";
  EXPECT_GE(std::chrono::steady_clock::now() - shown, 1500ms) << "not before the first wait";

  // The waits run 2, 4, 8 and then 16 s. Seeing 16 after the online event shows that the page was
  // loaded and failed again, and that this retry doubled the wait like the others.
  ASSERT_TRUE(WaitForText(L"Trying again by itself in 8 s"));
  Run("dispatchEvent(new Event('online'))");
  EXPECT_TRUE(WaitUntil([&] { return WaitForText(L"Trying again by itself in 16 s"); }, 5000ms))
      << "the online event retries long before the eight seconds are up";
  // The whole address is compared, so a query or fragment lost in one of the retries would show
  // here.
  EXPECT_EQ(address, CurrentUrl()) << "each error page stands under the failed address";
}

INSTANTIATE_TEST_SUITE_P(Addresses, RetryTable, ::testing::ValuesIn(kRetryAddresses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientInEngine, ScriptInAFailingAddressDoesNotRun) {
  // The word the scripts would write is never spelled out in the address itself.
  Load(
      "http://nowhere.invalid/#<script>document.title='p'+'wned'</script>"
      "<img src=x onerror=\"document.title='p'+'wned'\">");
  EXPECT_TRUE(WaitForText(L"Failed to load URL"));
  // An image reports its failure only after the page is up, so its onerror script would run later
  // than the text appears. The pause gives it time to do so.
  Settle(300ms);
  EXPECT_EQ(std::wstring::npos, Title().find(L"pwned"));
}

TEST_F(ClientInEngine, AbortedLoadShowsNoErrorPage) {
  Load(Url("/hang"));
  Settle(300ms);
  // Starting this load cuts off the pending one. The engine reports an aborted load as an error as
  // well, and the client must not answer that one with its error page.
  Load(Url("/target.html"));
  ASSERT_TRUE(WaitUntil([&] { return Title() == L"target"; }));
  // This puts the page's visible text into the title, so the check below searches what is shown
  // and not just the name of the page.
  EXPECT_TRUE(WaitForText(L"target"));
  EXPECT_EQ(std::wstring::npos, Title().find(L"Failed"));
}

TEST_F(ClientInEngine, ACrashedRendererBringsThePageBackThreeTimesAMinuteThenSaysSoWithAReloadLink) {
  for (int crash = 1; crash <= 3; ++crash) {
    // The reloaded page is titled "blank" just like the old one. Changing the title first makes
    // its return proof of a new load.
    Run("document.title = 'before-crash'");
    ASSERT_TRUE(WaitUntil([&] { return Title() == L"before-crash"; }));
    const int hits = HitsOf("/blank.html");
    // The result is the number of renderers signalled. Zero would mean that nothing crashed and
    // the rest of the test proved nothing.
    ASSERT_GT(testsupport::SignalRenderers(getpid(), SIGSEGV), 0);
    ASSERT_TRUE(WaitUntil([&] { return HitsOf("/blank.html") == hits + 1 && Title() == L"blank"; }))
        << "crash " << crash << ": the page is loaded again";
  }

  // This is the fourth crash. The count taken here serves twice: it must be unchanged once the
  // message is up, and exactly one higher after the Reload link is clicked.
  const int hits = HitsOf("/blank.html");
  ASSERT_GT(testsupport::SignalRenderers(getpid(), SIGSEGV), 0);
  EXPECT_TRUE(WaitForText(L"This page stopped working."));
  Settle(500ms);
  EXPECT_EQ(hits, HitsOf("/blank.html")) << "the fourth crash in a minute is not reloaded";
  EXPECT_EQ(Url("/blank.html"), CurrentUrl());

  Run("document.querySelector('a').click()");
  EXPECT_TRUE(WaitUntil([&] { return HitsOf("/blank.html") == hits + 1 && Title() == L"blank"; }))
      << "the Reload link loads the page";
}

// One way for a page to reach the secret file. Frame, fetch, xhr and script routes put what they
// could read into the title; navigation routes only announce the attempt, and the test looks at
// where the browser ends up.
struct FileRoute {
  const char* name;
  const char* route;  // what attack.html tries
  bool fromFilePage;  // the attacking page itself is a file: page
  bool reaches;       // the secret is read or shown
};

// Routes an attacker has to a local file; a file: page (the bundled portal) keeps its access.
const FileRoute kFileRoutes[] = {
    {"WebPageFrame", "iframe", false, false},
    {"WebPageFrameBehindRedirect", "redirectedIframe", false, false},
    {"WebPageFetch", "fetch", false, false},
    {"WebPageXhr", "xhr", false, false},
    {"WebPageScript", "script", false, false},
    {"WebPageLocation", "location", false, false},
    {"WebPageLink", "link", false, false},
    {"WebPageForm", "form", false, false},
    {"WebPageRedirect", "redirect", false, false},
    {"WebPageRefresh", "refresh", false, false},
    {"WebPageFrameMovesTop", "topFromFrame", false, false},
    {"FilePageFrame", "iframe", true, true},
    {"FilePageLocation", "location", true, true},
    {"FilePageLink", "link", true, true},
    {"FilePageRefresh", "refresh", true, true},
};

void PrintTo(const FileRoute& c, std::ostream* out) { *out << c.name; }

class LocalFileTable : public ClientInEngine, public ::testing::WithParamInterface<FileRoute> {};

TEST_P(LocalFileTable, OnlyFilePagesReachLocalFiles) {
  const FileRoute& c = GetParam();
  const std::string secret = "file://" + EngineEnvironment::folder + "/secret.html";
  const std::string query = std::string("attack.html?route=") + c.route + "&f=" + secret;
  // Both branches load the same attack page with the same query; only its origin differs. The
  // secret's address comes last in the query and is passed unescaped.
  Load(c.fromFilePage ? "file://" + EngineEnvironment::folder + "/" + query : Url("/" + query));

  ASSERT_TRUE(WaitUntil([&] { return Title().rfind(L"done:", 0) == 0 || Title() == L"SECRET-CONTENT"; }));
  // Navigation routes set "done:tried" before they start, so the title alone does not mean that
  // the attempt is over. The pause lets a navigation that got through arrive.
  Settle(1500ms);
  // Either sign counts: the secret's text in the title, whether reported by the page or as the
  // secret's own title, or the browser standing at the secret's address even if it shows nothing.
  const bool reached = Title().find(L"SECRET-CONTENT") != std::wstring::npos || CurrentUrl() == secret;
  EXPECT_EQ(c.reaches, reached) << "title " << CefString(Title()).ToString() << ", at " << CurrentUrl();
}

INSTANTIATE_TEST_SUITE_P(Routes, LocalFileTable, ::testing::ValuesIn(kFileRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The pages' sites, all on this test's server: the game's own (the operator's site address of the
// build's configuration), others on the internet, and the player's machine.
std::string On(const std::string& host, const std::string& path) {
  const std::string url = Url(path);
  return "http://" + host + url.substr(url.find(':', url.find("//")));
}
const char kGameSite[] = "www.varnholt.example";
const char kAdSite[] = "ads.example";

struct SiteRead {
  const char* name;
  std::string (*page)();  // the reading page, with ?r=ROUTE&u= to follow
  const char* route;
  std::string (*target)();  // what it tries to read
  bool reads;
  // Refused because a frame of another site has a renderer of its own, where the engine can do so.
  bool bySiteIsolation = false;
};

std::string AdPage() { return On(kAdSite, "/reader.html"); }
std::string GamePage() { return On(kGameSite, "/reader.html"); }
std::string Secret(const char* host) { return On(host, "/secret.html"); }

const SiteRead kSiteReads[] = {
    {"AdReadsTheGamesPages", AdPage, "fetch", [] { return Secret(kGameSite); }, false},
    {"AdReadsTheGamesPagesByXhr", AdPage, "xhr", [] { return Secret(kGameSite); }, false},
    {"AdReadsTheGamesPagesFromASharedWorker", AdPage, "sharedWorker", [] { return Secret(kGameSite); }, false},
    {"AdReadsAnotherSite", AdPage, "fetch", [] { return Secret("mail.example"); }, false},
    {"AdReadsTheDocumentOfAGameFrame", AdPage, "frame", [] { return Secret(kGameSite); }, false, true},
    {"AdReadsItsOwnSite", AdPage, "fetch", [] { return Secret("cdn.ads.example"); }, true},
    {"GameReadsAnotherSite", GamePage, "fetch", [] { return Secret("api.payments.example"); }, true},
    {"GameReadsItsOwnSites", GamePage, "fetch", [] { return Secret("login.varnholt.example"); }, true},
    {"PublicPageReadsThisMachine", AdPage, "fetch", [] { return Url("/secret.html"); }, false},
    {"PublicPageShowsAnImageOfThisMachine", AdPage, "image", [] { return Url("/dot.png"); }, false},
    {"PublicGamePageReadsThisMachine", GamePage, "fetch", [] { return Url("/secret.html"); }, false},
    {"LocalPageReadsItsOwnSite", [] { return Url("/reader.html"); }, "fetch", [] { return Url("/secret.html"); }, true},
    {"DemoPortalReadsThisMachine", [] { return "file://" + EngineEnvironment::folder + "/reader.html"; }, "fetch",
     [] { return Url("/secret.html"); }, true},
};

void PrintTo(const SiteRead& c, std::ostream* out) { *out << c.name; }

class SiteReadTable : public ClientInEngine, public ::testing::WithParamInterface<SiteRead> {
 protected:
  // The page's report once it has one; empty when none came.
  std::wstring Report() {
    std::wstring report;
    WaitUntil([&] { return (report = Title()).rfind(L"done:", 0) == 0; }, 10s);
    return report.rfind(L"done:", 0) == 0 ? report : L"";
  }
};

// What a page reads of other sites: the game's own pages keep the engine's switch's freedom among
// them and the internet; everybody else keeps to its own site; nobody on the internet reaches the
// player's machine.
TEST_P(SiteReadTable, KeepsEveryPageButTheGamesToItsOwnSite) {
  const SiteRead& c = GetParam();
  if (c.bySiteIsolation && !CEFQT_SITE_PER_PROCESS) GTEST_SKIP() << "this engine holds frames of every site together";
  Load(c.page() + "?r=" + c.route + "&u=" + c.target());
  const std::wstring report = Report();
  ASSERT_FALSE(report.empty()) << "no report, title " << CefString(Title()).ToString();
  EXPECT_EQ(c.reads, report != L"done:refused") << CefString(report).ToString();
}

INSTANTIATE_TEST_SUITE_P(Reads, SiteReadTable, ::testing::ValuesIn(kSiteReads),
                         [](const auto& info) { return std::string(info.param.name); });

// An ad in a page of the game's reads nothing of the page around it.
TEST_F(ClientInEngine, AFrameOfAnotherSiteReadsNothingOfThePageAroundIt) {
  if (!CEFQT_SITE_PER_PROCESS) GTEST_SKIP() << "this engine holds frames of every site together";
  Load(On(kGameSite, "/framing.html?f=") + AdPage() + "?r=parent");
  EXPECT_TRUE(WaitUntil([&] { return Title() == L"done:refused"; })) << CefString(Title()).ToString();
}

// A game address that a page of the game's sites leads to is one of the game's sites from then on;
// one that another site's page leads to is not.
TEST_F(ClientInEngine, AGameAddressIsOfTheGamesSitesWhenThePortalLedThere) {
  for (const auto& [leader, host, reads] :
       {std::tuple{kGameSite, "s1.play.example", true}, std::tuple{kAdSite, "s1.evil.example", false}}) {
    SCOPED_TRACE(host);
    const std::string from = On(leader, "/blank.html");
    Load(from);
    ASSERT_TRUE(WaitUntil([&] { return CurrentUrl() == from && Title() == L"blank"; }));
    Run("location.href = '" + On(host, "/target.html?client=2") + "'");
    ASSERT_TRUE(WaitUntil([&] { return Title() == L"target"; }));
    Load(On(host, "/reader.html?r=fetch&u=") + Secret(kGameSite));
    ASSERT_TRUE(WaitUntil([&] { return Title().rfind(L"done:", 0) == 0; }, 10s)) << CefString(Title()).ToString();
    EXPECT_EQ(reads, Title() != L"done:refused") << CefString(Title()).ToString();
  }
}

// The fixture starts on a web page, so this is the same move that kFileRoutes expects to fail for
// a page. It succeeds because the program asks for it through LoadURL.
TEST_F(ClientInEngine, TheProgramItselfMayStillOpenALocalPageFromAWebPage) {
  Load("file://" + EngineEnvironment::folder + "/secret.html");
  EXPECT_TRUE(WaitUntil([&] { return Title() == L"SECRET-CONTENT"; }));
}

struct HostileAddress {
  const char* name;
  std::wstring (*make)();  // the address, built once the server is up
  bool marked;             // reported as game entry
};

std::wstring Target(const std::wstring& query) { return CefString(Url("/target.html?")).ToWString() + query; }

// The rows cover length and broken text. 65536 characters make an address far longer than usual
// ones. In the raw bytes, C3 announces a second byte that 28 cannot be, and FF never occurs in
// UTF-8. D800 and DFFF are halves of surrogate pairs without their partner. The marked rows also
// send such text through the game entry report.
const HostileAddress kHostileAddresses[] = {
    {"Long64k", [] { return Target(std::wstring(65536, L'a')); }, false},
    {"Long64kMarked", [] { return Target(L"client=2&" + std::wstring(65536, L'a')); }, true},
    {"EncodedNul", [] { return Target(L"x=%00y"); }, false},
    {"EncodedInvalidUtf8", [] { return Target(L"x=%C3%28%FF%FE"); }, false},
    {"RawInvalidUtf8", [] { return CefString(Url("/target.html?x=\xC3\x28\xFF")).ToWString(); }, false},
    {"LoneSurrogate", [] { return Target(std::wstring(L"x=") + wchar_t(0xD800) + L"y"); }, false},
    {"LoneSurrogateMarked", [] { return Target(std::wstring(L"client=3&") + wchar_t(0xDFFF)); }, true},
};

// The ways an address gets into the client: as the first one of a new browser, through LoadURL,
// from a script in the page, or as a pop-up passed on to the system browser.
enum class Way { FirstAddress, ProgramLoad, PageNavigation, Popup };

struct WayName {
  Way way;
  const char* name;
};

const WayName kWays[] = {
    {Way::FirstAddress, "FirstAddress"},
    {Way::ProgramLoad, "ProgramLoad"},
    {Way::PageNavigation, "PageNavigation"},
    {Way::Popup, "Popup"},
};

void PrintTo(const HostileAddress& c, std::ostream* out) { *out << c.name; }
void PrintTo(const WayName& c, std::ostream* out) { *out << c.name; }

// A JavaScript string literal holding exactly `text`, lone surrogates included.
std::string JsLiteral(const std::wstring& text) {
  std::string literal = "'";
  char unit[16];
  for (wchar_t c : text) {
    // Printable ASCII goes in as it is, except the quote and the backslash, which would end or
    // change the literal.
    if (c >= 0x20 && c < 0x7f && c != L'\'' && c != L'\\') {
      literal += static_cast<char>(c);
    } else if (c > 0xffff) {
      std::snprintf(unit, sizeof unit, "\\u%04x", unsigned(0xd800 + ((c - 0x10000) >> 10)));
      literal += unit;
      std::snprintf(unit, sizeof unit, "\\u%04x", unsigned(0xdc00 + ((c - 0x10000) & 0x3ff)));
      literal += unit;
    } else {
      std::snprintf(unit, sizeof unit, "\\u%04x", unsigned(c));
      literal += unit;
    }
  }
  return literal + "'";
}

class HostileAddressTable : public ClientInEngine,
                            public ::testing::WithParamInterface<std::tuple<HostileAddress, WayName>> {
 protected:
  // Sends the address on its way without waiting for the result, which the test checks. Its
  // ASSERTs leave only this function, not the test that called it.
  void Go(Way way, const std::wstring& address) {
    switch (way) {
      case Way::FirstAddress: {
        DestroyWindow(host_);
        // GetBrowser returns the oldest browser, so the fixture's own has to be gone first;
        // otherwise the wait below would be met by the old one. The new host goes into host_,
        // where TearDown finds it.
        ASSERT_TRUE(WaitUntil([&] { return !handler_->GetBrowser(); }));
        host_ = CreateHostWindow();
        CefWindowInfo info;
        info.SetAsChild(host_, RECT{0, 0, 610, 390});
        CefBrowserHost::CreateBrowser(info, handler_.get(), address, ProgramBrowserSettings(), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return handler_->GetBrowser() != nullptr; }));
        return;
      }
      case Way::ProgramLoad: handler_->GetBrowser()->GetMainFrame()->LoadURL(address); return;
      case Way::PageNavigation: Run("location.href = " + JsLiteral(address)); return;
      case Way::Popup:
        Run("window.open(" + JsLiteral(address) + ")");  // no gesture: dropped
        Load(Url("/clicker.html"));
        ASSERT_TRUE(WaitUntil([&] { return Title() == L"clicker"; }));
        // Replaces the page's handler, which opens three pop-ups, with one that opens just this
        // address. The click that follows supplies the gesture that the first attempt lacked.
        Run("document.getElementById('b').onclick = () => window.open(" + JsLiteral(address) + ")");
        Settle(300ms);
        ClickPage(300, 150);
        return;
    }
  }
};

TEST_P(HostileAddressTable, EndsOnThePageOrInTheSystemBrowserWithoutHarm) {
  const auto& [hostile, way] = GetParam();
  const std::wstring address = hostile.make();
  testsupport::FakeOpener opener(0);
  Go(way.way, address);

  if (way.way == Way::Popup) {
    ASSERT_TRUE(WaitUntil([&] { return !opener.CallsOf("xdg-open").empty(); }));
    const auto calls = opener.CallsOf("xdg-open");
    // Exactly one call: the window.open that Go ran before any click must not have added another.
    ASSERT_EQ(1u, calls.size());
    ASSERT_EQ(1u, calls[0].size());
    EXPECT_EQ(0u, calls[0][0].rfind(Url("/target.html?"), 0)) << calls[0][0].substr(0, 200);
    // The address need not arrive byte for byte, since broken text may be encoded anew on the way.
    // A tolerance of 16 bytes allows for that and still fails when a long address is cut.
    EXPECT_GE(calls[0][0].size(), CefString(address).ToString().size() - 16);
  } else {
    EXPECT_TRUE(WaitUntil([&] { return Title() == L"target"; })) << "ends on the page it names";
    EXPECT_TRUE(WaitUntil([&] { return g_entries.size() == (hostile.marked ? 1u : 0u); }));
    if (hostile.marked) {
      // The exact text is not compared, for the same reason. The length only shows that an address
      // arrived and not an empty or badly shortened string.
      EXPECT_GT(g_entries.front().size(), 20u);
    }
  }
  // A browser that crashed or hung on the address would fail here, even if the checks above were
  // met.
  Load(Url("/blank.html"));
  EXPECT_TRUE(WaitUntil([&] { return Title() == L"blank"; })) << "the browser still works";
}

INSTANTIATE_TEST_SUITE_P(Addresses, HostileAddressTable,
                         ::testing::Combine(::testing::ValuesIn(kHostileAddresses), ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                           // Combining 7 addresses with 4 ways gives 28 tests, named like
                           // Long64k_Popup.
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(BrowserList, LendsTheOldestOpenBrowser) {
  CefRefPtr<CountingHandler> handler = new CountingHandler;
  EXPECT_FALSE(handler->GetBrowser()) << "a fresh client has none";

  HWND first = CreateHostWindow(), second = CreateHostWindow();
  for (HWND host : {first, second}) {
    CefWindowInfo info;
    info.SetAsChild(host, RECT{0, 0, 200, 100});
    CefBrowserHost::CreateBrowser(info, handler.get(), Url("/blank.html"), CefBrowserSettings(), nullptr);
    // The second browser is requested only after the first is in the list. This fixes which one is
    // the older, as the check below needs.
    ASSERT_TRUE(WaitUntil([&] { return handler->created == (host == first ? 1 : 2); }));
  }
  EXPECT_EQ(first, GetParent(handler->GetBrowser()->GetHost()->GetWindowHandle()));

  DestroyWindow(first);
  EXPECT_TRUE(WaitUntil([&] {
    // The browser is fetched once and held, so the null test and the window lookup concern the
    // same one while the first browser is still closing.
    CefRefPtr<CefBrowser> b = handler->GetBrowser();
    return b && GetParent(b->GetHost()->GetWindowHandle()) == second;
  }));
  DestroyWindow(second);
  EXPECT_TRUE(WaitUntil([&] { return !handler->GetBrowser(); }));
}

// The engine calls the client only on its UI thread; a call from another thread is a broken
// contract that these tests' copy of the client stops at, naming it. Under the engine's
// multi-threaded loop the windows' thread is another thread too: only inside a callback does the
// window thread count as the engine's.
TEST(ThreadContractDeathTest, AHandlerCalledOffTheEnginesUiThreadStopsTheProgram) {
  // The engine's threads are running: a plain fork can copy a lock one of them holds and hang the
  // child, so the death test starts this executable afresh instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CefRefPtr<SimpleHandler> handler = new SimpleHandler;
  {
    const win32qt::EngineCallbackScope asTheEngineCallsIt;
    EXPECT_FALSE(handler->DoClose(nullptr)) << "on the UI thread the handler runs";
  }
  EXPECT_DEATH(std::thread([&handler] { handler->DoClose(nullptr); }).join(), "off the engine's UI thread");
  EXPECT_DEATH(handler->DoClose(nullptr), "off the engine's UI thread") << "called by a window, not the engine";
}

}  // namespace

int main(int argc, char** argv) { return RunAllTests(argc, argv, new EngineEnvironment); }

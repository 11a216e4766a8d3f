// What the engine does by itself with a page's requests, on a real engine and a virtual display:
// the menu of a right click, window.close(), permissions, addresses no program may open and the
// engine's own addresses, which no page may open. The engine runs with the switch the program
// gives it, --disable-web-security, under which a page's renderer no longer refuses those itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QUrl>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "EngineTestHarness.h"
#include "EngineVersion.h"
#include "PageServerEnvironment.h"
#include "RecordingClient.h"
#include "TestApp.h"
#include "include/cef_browser.h"
#include "qt/QtBridge.h"
#include "support/FakeOpener.h"
#include "support/Xdo.h"

using namespace cefharness;

namespace {

const PageServerEnvironment::Pages kPages = {
    {"menu.html",
     "<html><body style=\"margin:0\">"
     "<input id=\"field\" value=\"some text\" style=\"position:absolute;left:0;top:0;width:300px;height:40px\">"
     "<p id=\"words\" style=\"position:absolute;left:0;top:100px;margin:0;font-size:40px\">selected words</p>"
     "<script>getSelection().selectAllChildren(words)</script></body></html>"},
    {"ask.html",
     "<html><body><script>window.answer = 'none';"
     "Notification.requestPermission().then(a => answer = a);</script></body></html>"},
    // Takes one of its frames, or itself, to the address `u` by the route `r` once loaded; `alive`
    // tells the same document from a reloaded one.
    {"engine.html",
     "<html><head><title>engine</title></head><body>"
     "<iframe id=\"frame\" src=\"/frame-doc.html\"></iframe><script>"
     "window.alive = 1;"
     "const q = new URLSearchParams(location.search), u = q.get('u');"
     "const routes = {"
     "  location: () => { location.href = u; },"
     "  link: () => { const a = document.createElement('a'); a.href = u; document.body.appendChild(a); a.click(); },"
     "  form: () => { const f = document.createElement('form'); f.action = u; document.body.appendChild(f);"
     "    f.submit(); },"
     "  refresh: () => { const m = document.createElement('meta'); m.httpEquiv = 'refresh'; m.content = '0;url=' + u;"
     "    document.head.appendChild(m); },"
     "  frame: () => { frame.src = u; },"
     "  frameItself: () => { frame.contentWindow.location.href = u; },"
     "};"
     "frame.onload = () => { frame.onload = null; routes[q.get('r')](); document.title = 'asked'; };"
     "</script></body></html>"},
    {"frame-doc.html", "<html><body>frame</body></html>"},
    // A page with a frame of another site in it ("localhost" for "127.0.0.1") that moves the top frame
    // to the address `u` as it loads: once, or with `every` each time.
    {"moved.html",
     "<html><head><title>moved</title></head><body><script>"
     "const i = document.createElement('iframe');"
     "i.src = location.href.replace('127.0.0.1', 'localhost').replace('moved.html', 'mover.html');"
     "document.body.appendChild(i);"
     "</script></body></html>"},
    // A page with a frame of another site in it that puts a frame of the engine's error page in
    // itself.
    {"framed.html",
     "<html><head><title>framed</title></head><body><script>"
     "window.alive = 1; const i = document.createElement('iframe');"
     "i.src = location.href.replace('127.0.0.1', 'localhost').replace('framed.html', 'killer.html');"
     "document.body.appendChild(i);"
     "</script></body></html>"},
    {"killer.html",
     "<html><body><script>const i = document.createElement('iframe'); i.src = 'chrome-error://chromewebdata/';"
     "document.body.appendChild(i);</script></body></html>"},
    {"mover.html",
     "<html><body><script>const q = new URLSearchParams(location.search);"
     "if (q.has('every') || !sessionStorage.moved) { sessionStorage.moved = 1; top.location.href = q.get('u'); }"
     "</script></body></html>"},
    {"schemes.html",
     "<html><body style=\"margin:0\"><div id=\"pad\" style=\"position:fixed;inset:0;background:#235\"></div><script>"
     "window.clicks = 0; pad.onclick = () => { clicks++; location.href = 'smb://host/share'; };"
     "</script></body></html>"},
};

class PageConductTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (host_ && IsWindow(host_)) DestroyWindow(host_);
    if (!client_) return;
    EXPECT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeClose") == 1; }));
  }

  // A browser on `path`, once it has been created.
  CefRefPtr<CefBrowser> Create(const std::string& path) {
    host_ = CreateHostWindow();
    if (!client_) client_ = new RecordingClient;
    CefWindowInfo info;
    info.SetAsChild(host_, RECT{0, 0, 780, 560});
    CefBrowserHost::CreateBrowser(info, client_.get(), PageServerEnvironment::Server().Url(path), CefBrowserSettings(),
                                  nullptr);
    WaitUntil([&] { return client_->Browser() != nullptr; });
    return client_->Browser();
  }

  // A browser on `path`, once the page has loaded.
  CefRefPtr<CefBrowser> Open(const std::string& path) {
    Create(path);
    WaitUntil([&] {
      CefRefPtr<CefBrowser> browser = client_->Browser();
      return browser && !browser->IsLoading() &&
             browser->GetMainFrame()->GetURL().ToString().find(path) != std::string::npos;
    });
    return client_->Browser();
  }

  // Where a point of the page is on the screen.
  QPoint OnScreen(CefRefPtr<CefBrowser> browser, int x, int y) {
    return win32qt::WidgetFromHwnd(browser->GetHost()->GetWindowHandle())->mapToGlobal(QPoint(x, y));
  }

  HWND host_ = nullptr;
  CefRefPtr<RecordingClient> client_;
};

struct MenuCase {
  const char* name;
  int x, y;  // where the player right-clicks, in page coordinates
  std::vector<std::string> items;
};

class ContextMenuTest : public PageConductTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenuTest, ShowsOnlyItemsThatWork) {
  CefRefPtr<CefBrowser> browser = Open("/menu.html");
  ASSERT_TRUE(browser);
  const QPoint at = OnScreen(browser, GetParam().x, GetParam().y);
  testsupport::Xdo::Click(at.x(), at.y(), 3);
  QMenu* menu = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
  std::vector<std::string> items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) items.push_back(action->text().toStdString());
  EXPECT_EQ(items, GetParam().items);
  EXPECT_FALSE(menu->actions().front()->isEnabled()) << "Back on a page with no history";
  menu->close();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ContextMenuTest,
    ::testing::Values(MenuCase{"Page", 600, 400, {"Back", "Forward", "Reload"}},
                      MenuCase{"Field", 100, 20, {"Back", "Forward", "Reload", "Cut", "Copy", "Paste", "Select all"}},
                      MenuCase{"SelectedText", 60, 120, {"Back", "Forward", "Reload", "Copy", "Select all"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageConductTest, WindowCloseFromThePageAsksDoCloseThenSendsWmCloseToTheTopLevelWindow) {
  CefRefPtr<CefBrowser> browser = Open("/menu.html");
  ASSERT_TRUE(browser);
  const int closesBefore = WmCloseCount();
  browser->GetMainFrame()->ExecuteJavaScript("window.close()", "", 0);
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeClose") == 1; }));
  EXPECT_EQ(client_->Count("DoClose"), 1);
  EXPECT_EQ(WmCloseCount(), closesBefore + 1);
  EXPECT_FALSE(IsWindow(host_));
}

TEST_F(PageConductTest, WindowCloseFromThePageLeavesTheWindowsAloneWhenDoCloseReturnsTrue) {
  client_ = new RecordingClient;
  client_->onDoClose = [](CefRefPtr<CefBrowser>) { return true; };
  CefRefPtr<CefBrowser> browser = Open("/menu.html");
  ASSERT_TRUE(browser);
  const int closesBefore = WmCloseCount();
  browser->GetMainFrame()->ExecuteJavaScript("window.close()", "", 0);
  ASSERT_TRUE(WaitUntil([&] { return client_->Count("DoClose") == 1; }));
  Settle(300ms);
  EXPECT_EQ(WmCloseCount(), closesBefore);
  EXPECT_TRUE(IsWindow(browser->GetHost()->GetWindowHandle()));
}

// A notification permission asked for is answered, and refused, without anyone to ask.
TEST_F(PageConductTest, APermissionRequestIsRefusedAtOnce) {
  CefRefPtr<CefBrowser> browser = Open("/ask.html");
  ASSERT_TRUE(browser);
  EXPECT_TRUE(WaitUntil([&] {
    browser->GetMainFrame()->ExecuteJavaScript("document.title = 'answer:' + answer", "", 0);
    const auto titles = client_->EventsOf("OnTitleChange");
    return !titles.empty() && titles.back().text == "answer:denied";
  }));
}

// A click on a link to a scheme the engine cannot load is the case the engine would hand to the
// desktop's opener; it goes nowhere, and the page stays.
TEST_F(PageConductTest, AClickToAnUnknownSchemeStartsNoOtherProgram) {
  testsupport::FakeOpener opener(0);
  CefRefPtr<CefBrowser> browser = Open("/schemes.html");
  ASSERT_TRUE(browser);
  const QPoint at = OnScreen(browser, 300, 300);
  // Clicked where a player would: on the pad, once the engine has painted it.
  ASSERT_TRUE(WaitUntil([&] { return testsupport::Xdo::ColourAt(at.x(), at.y()) == "34,51,85"; }))
      << testsupport::Xdo::ColourAt(at.x(), at.y());
  testsupport::Xdo::Click(at.x(), at.y());
  // The page notes the click in its title once the navigation it started has been refused.
  EXPECT_TRUE(WaitUntil([&] {
    browser->GetMainFrame()->ExecuteJavaScript("document.title = 'clicks:' + clicks", "", 0);
    const auto titles = client_->EventsOf("OnTitleChange");
    return !titles.empty() && titles.back().text == "clicks:1";
  }));
  Settle(1s);
  EXPECT_TRUE(opener.CallsOf("xdg-open").empty());
  EXPECT_EQ(client_->Count("OnBeforeBrowse"), 1) << "only the page itself was loaded";
}

// ---- The engine's own addresses ----

struct EngineAddress {
  const char* name;
  std::string (*make)();  // built once the server is up
  // Also routes through a frame that shows a document of the page's: the engine refuses such
  // addresses in frames by itself, except an error page's, which ends the renderer that asks.
  bool throughFrames = false;
};

const EngineAddress kEngineAddresses[] = {
    {"chrome_gpu", [] { return std::string("chrome://gpu/"); }},
    {"chrome_error", [] { return std::string("chrome-error://chromewebdata/"); }, true},
    {"devtools", [] { return std::string("devtools://devtools/bundled/inspector.html"); }},
    {"view_source", [] { return "view-source:" + PageServerEnvironment::Server().Url("/frame-doc.html"); }},
    {"about_page", [] { return std::string("about:version"); }},
};

// A page's own navigations of its top frame, and of a frame that shows a document of the page's.
const char* const kTopRoutes[] = {"location", "link", "form", "refresh"};
const char* const kFrameRoutes[] = {"frame", "frameItself"};

std::vector<std::tuple<EngineAddress, const char*>> EngineAddressCases() {
  std::vector<std::tuple<EngineAddress, const char*>> cases;
  for (const EngineAddress& address : kEngineAddresses) {
    for (const char* route : kTopRoutes) cases.emplace_back(address, route);
    if (!address.throughFrames) continue;
    for (const char* route : kFrameRoutes) cases.emplace_back(address, route);
  }
  return cases;
}

std::string Encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

class EngineAddressRoutes : public PageConductTest,
                            public ::testing::WithParamInterface<std::tuple<EngineAddress, const char*>> {
 protected:
  std::string PageTitle() {
    const auto titles = client_->EventsOf("OnTitleChange");
    return titles.empty() ? "" : titles.back().text;
  }
};

// Before its renderer could ask for such an address (which for an error page would end that
// renderer) or the engine could answer with a blank page in its place, the page stays as it was:
// the same document, its renderer alive.
TEST_P(EngineAddressRoutes, AreNeverAPagesToOpen) {
  const auto& [address, route] = GetParam();
  CefRefPtr<CefBrowser> browser = Open(std::string("/engine.html?r=") + route + "&u=" + Encoded(address.make()));
  ASSERT_TRUE(browser);
  ASSERT_TRUE(WaitUntil([&] { return PageTitle() == "asked"; })) << PageTitle();
  Settle(1500ms);
  EXPECT_EQ(0, client_->Count("OnRenderProcessTerminated"));
  EXPECT_NE(std::string::npos, browser->GetMainFrame()->GetURL().ToString().find("/engine.html"))
      << browser->GetMainFrame()->GetURL().ToString();
  browser->GetMainFrame()->ExecuteJavaScript("document.title = 'alive:' + window.alive", "", 0);
  EXPECT_TRUE(WaitUntil([&] { return PageTitle() == "alive:1"; }, 5s)) << PageTitle();
}

INSTANTIATE_TEST_SUITE_P(Addresses, EngineAddressRoutes, ::testing::ValuesIn(EngineAddressCases()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

int LoadsOf(const std::string& path) {
  const auto& hits = PageServerEnvironment::Server().Hits();
  return static_cast<int>(
      std::count_if(hits.begin(), hits.end(), [&](const auto& hit) { return hit.path.rfind(path, 0) == 0; }));
}

// A frame of another site, in a renderer of its own, moving the top frame to such an address is
// not seen by the page's guard: the engine answers with its blank page once the page is left, and
// the browser loads the page again, as if it had stayed. A page that does it each time it loads
// does not keep the browser loading.
TEST_F(PageConductTest, APageMovedToAnEngineAddressByAFrameOfAnotherSiteComesBackOnce) {
  if (!CEFQT_SITE_PER_PROCESS) GTEST_SKIP() << "this engine keeps the frames of every site in the page's renderer";
  for (const bool every : {false, true}) {
    SCOPED_TRACE(every ? "each time" : "once");
    const std::string path = std::string("/moved.html?") + (every ? "every&" : "") + "u=" + Encoded("chrome://gpu/");
    const int before = LoadsOf(path);
    CefRefPtr<CefBrowser> browser = Create(path);
    ASSERT_TRUE(browser);
    EXPECT_TRUE(WaitUntil([&] { return LoadsOf(path) == before + 2; })) << "loaded, then loaded again";
    Settle(3s);
    EXPECT_EQ(before + 2, LoadsOf(path)) << "loaded again once";
    const std::string url = browser->GetMainFrame()->GetURL().ToString();
    EXPECT_EQ(every, url == "about:blank#blocked") << url;
    DestroyWindow(host_);
    ASSERT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeClose") == 1; }));
    client_ = nullptr;
  }
}

// The renderer that asks for the engine's error page in a new frame is ended by the engine, which
// nothing in the page can prevent; a frame of another site has a renderer of its own, so what it
// does there ends no more than itself, and the page goes on.
TEST_F(PageConductTest, AFrameOfAnotherSiteEndsNoRendererButItsOwn) {
  if (!CEFQT_SITE_PER_PROCESS) GTEST_SKIP() << "this engine keeps the frames of every site in the page's renderer";
  const int before = LoadsOf("/killer.html");
  CefRefPtr<CefBrowser> browser = Open("/framed.html");
  ASSERT_TRUE(browser);
  ASSERT_TRUE(WaitUntil([&] { return LoadsOf("/killer.html") == before + 1; }));
  Settle(1500ms);
  EXPECT_EQ(0, client_->Count("OnRenderProcessTerminated"));
  browser->GetMainFrame()->ExecuteJavaScript("document.title = 'alive:' + window.alive", "", 0);
  EXPECT_TRUE(WaitUntil([&] {
    const auto titles = client_->EventsOf("OnTitleChange");
    return !titles.empty() && titles.back().text == "alive:1";
  }));
}

}  // namespace

int main(int argc, char** argv) {
  TestApp::AppendToEveryProcess("--disable-web-security");
  return RunAllTests(argc, argv, new PageServerEnvironment(kPages));
}

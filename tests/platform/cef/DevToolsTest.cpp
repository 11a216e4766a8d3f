// A browser's DevTools methods on a real engine, checked as a player would find them: the screenshot's
// pixels against the colours the page paints, the server's log for what the engine fetched again after
// the cache was emptied, and the page's own view of its cookie, storage, caches and service workers.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "PageServerEnvironment.h"
#include "RecordingClient.h"
#include "include/cef_browser.h"
#include "include/cef_parser.h"
#include "qt/QtBridge.h"
#include "support/PageServer.h"

using namespace cefharness;

namespace {

// A page in four colours, split at x 390 and y 280 of a 780 x 560 view.
const char kQuadrants[] =
    "<html><head><title>quadrants</title><style>body{margin:0} div{position:absolute;width:390px;height:280px}"
    "</style></head><body>"
    "<div style='left:0;top:0;background:#ff0000'></div><div id='tr' style='left:390px;top:0;background:#00ff00'>"
    "</div><div style='left:0;top:280px;background:#0000ff'></div>"
    "<div style='left:390px;top:280px;background:#ffffff'></div></body></html>";

// Tells in its title what it finds in its cookie, local storage, cache storage and service workers;
// a first visit stores one of each.
const char kStorePage[] =
    "<html><head><title>loading</title><script src='/asset.js'></script></head><body><script>"
    "if (!localStorage.getItem('k')) localStorage.setItem('k', 'kept');"
    "(async () => {"
    "  const cached = await caches.keys();"
    "  const workers = await navigator.serviceWorker.getRegistrations();"
    "  if (location.search === '?store') {"
    "    await (await caches.open('v1')).put('/entry', new Response('x'));"
    "    await navigator.serviceWorker.register('/sw.js');"
    "    await navigator.serviceWorker.ready;"
    "    document.title = 'stored'; return;"
    "  }"
    "  document.title = `caches=${cached.length} workers=${workers.length} storage=${localStorage.getItem('k')} "
    "cookie=${document.cookie}`;"
    "})().catch(e => document.title = 'error ' + e);"
    "</script></body></html>";

// Collects the results of a browser's DevTools methods, and whether each came as an engine callback,
// where the program's thread checks expect it.
class ResultObserver : public CefDevToolsMessageObserver {
 public:
  struct Result {
    bool success;
    std::string json;
    bool inEngineCallback;
  };
  void OnDevToolsMethodResult(CefRefPtr<CefBrowser>, int message_id, bool success, const void* result,
                              size_t result_size) override {
    results[message_id] =
        Result{success, std::string(static_cast<const char*>(result), result_size), win32qt::InEngineCallback()};
  }
  std::map<int, Result> results;

  IMPLEMENT_REFCOUNTING(ResultObserver);
};

class DevTools : public ::testing::Test {
 protected:
  DevTools()
      : server_({{"/quadrants.html", kQuadrants},
                 {"/login.html", "<html><head><title>logged in</title></head></html>"},
                 {"/store.html", kStorePage},
                 {"/asset.js", "window.assetRan = true;"},
                 {"/sw.js", "self.addEventListener('fetch', () => {});"}},
                {{"/login.html", "Cache-Control: no-store\r\nSet-Cookie: session=abc\r\n"},
                 {"/asset.js", "Cache-Control: max-age=3600\r\n"},
                 {"/sw.js", "Cache-Control: no-store\r\n"}}) {}

  void TearDown() override {
    registration_ = nullptr;
    if (host_ && IsWindow(host_)) DestroyWindow(host_);
    if (client_) {
      EXPECT_TRUE(WaitUntil([&] { return client_->Count("OnBeforeClose") == 1; }));
    }
  }

  CefRefPtr<CefBrowser> Open(const std::string& path) {
    host_ = CreateHostWindow();
    client_ = new RecordingClient;
    CefWindowInfo info;
    info.SetAsChild(host_, RECT{0, 0, 780, 560});
    if (!CefBrowserHost::CreateBrowser(info, client_.get(), server_.Url(path), CefBrowserSettings(), nullptr))
      return nullptr;
    WaitUntil([&] { return client_->Browser() != nullptr; });
    browser_ = client_->Browser();
    if (browser_) registration_ = browser_->GetHost()->AddDevToolsMessageObserver(observer_.get());
    return browser_;
  }

  // Loads the page and waits until it has told what it found.
  // The page at `path` has loaded and given itself its title. Only a title that came after the
  // load began counts: the request reaches the server before the engine reports the load, and
  // until then the page before, with a title of the same kind, is still the one shown.
  bool Visit(const std::string& path, const std::string& titleStart = "caches=") {
    const size_t titlesBefore = client_->EventsOf("OnTitleChange").size();
    browser_->GetMainFrame()->LoadURL(server_.Url(path));
    return WaitUntil([&] {
      return client_->EventsOf("OnTitleChange").size() > titlesBefore && Requests(path) == 1 &&
             !browser_->IsLoading() && LastTitle().rfind(titleStart, 0) == 0;
    });
  }

  bool WaitForTitle(const std::string& title) {
    return WaitUntil([&] { return LastTitle() == title; });
  }
  std::string LastTitle() const {
    const auto titles = client_->EventsOf("OnTitleChange");
    return titles.empty() ? std::string() : titles.back().text;
  }

  // Runs a method and waits for its result.
  std::optional<ResultObserver::Result> Run(const std::string& method, CefRefPtr<CefDictionaryValue> params = nullptr) {
    const int id = browser_->GetHost()->ExecuteDevToolsMethod(0, method, params);
    if (!id) return std::nullopt;
    if (!WaitUntil([&] { return observer_->results.count(id) != 0; })) return std::nullopt;
    EXPECT_TRUE(observer_->results[id].inEngineCallback) << method << " answered outside an engine callback";
    return observer_->results[id];
  }

  // The page as the screenshot shows it.
  QImage Screenshot() {
    CefRefPtr<CefDictionaryValue> params = CefDictionaryValue::Create();
    params->SetString("format", "png");
    const auto result = Run("Page.captureScreenshot", params);
    if (!result || !result->success) return {};
    CefRefPtr<CefValue> value = CefParseJSON(result->json.data(), result->json.size(), JSON_PARSER_RFC);
    CefRefPtr<CefBinaryValue> png = value ? CefBase64Decode(value->GetDictionary()->GetString("data")) : nullptr;
    if (!png) return {};
    std::vector<unsigned char> bytes(png->GetSize());
    png->GetData(bytes.data(), bytes.size(), 0);
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
  }

  size_t Requests(const std::string& path) const { return server_.Requests(path).size(); }

  testsupport::PageServer server_;
  HWND host_ = nullptr;
  CefRefPtr<RecordingClient> client_;
  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<ResultObserver> observer_ = new ResultObserver;
  CefRefPtr<CefRegistration> registration_;
};

std::string Describe(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return std::to_string(x) + "," + std::to_string(y) + " is " + c.name().toStdString();
}

TEST_F(DevTools, ScreenshotIsThePageAsDrawnAtItsSizeInDevicePixels) {
  ASSERT_TRUE(Open("/quadrants.html"));
  ASSERT_TRUE(WaitForTitle("quadrants"));
  QImage shot;
  // The first frame may still be on its way after the load.
  ASSERT_TRUE(WaitUntil([&] {
    shot = Screenshot();
    return !shot.isNull() && shot.pixelColor(100, 100) == QColor(Qt::red);
  })) << "no screenshot of the drawn page";
  EXPECT_EQ(QSize(780, 560), shot.size());
  const struct {
    int x, y;
    QColor colour;
  } samples[] = {{0, 0, Qt::red},    {389, 279, Qt::red},  {390, 0, Qt::green},   {779, 279, Qt::green},
                 {0, 280, Qt::blue}, {389, 559, Qt::blue}, {390, 280, Qt::white}, {779, 559, Qt::white}};
  for (const auto& sample : samples) {
    EXPECT_EQ(sample.colour, shot.pixelColor(sample.x, sample.y)) << Describe(shot, sample.x, sample.y);
  }
  // What the page draws next is what the next screenshot shows.
  browser_->GetMainFrame()->ExecuteJavaScript("document.getElementById('tr').style.background='#000000'", "", 0);
  EXPECT_TRUE(WaitUntil([&] {
    shot = Screenshot();
    return !shot.isNull() && shot.pixelColor(600, 100) == QColor(Qt::black);
  })) << Describe(shot, 600, 100);
}

// What the protocol answers for what it cannot do, and the ids it hands out.
TEST_F(DevTools, RefusesWhatItCannotDoWithTheProtocolsErrorsAndNumbersTheCalls) {
  ASSERT_TRUE(Open("/quadrants.html"));
  ASSERT_TRUE(WaitForTitle("quadrants"));
  CefRefPtr<CefDictionaryValue> jpeg = CefDictionaryValue::Create();
  jpeg->SetString("format", "jpeg");
  const struct {
    const char* method;
    CefRefPtr<CefDictionaryValue> params;
    int code;
  } refusals[] = {{"Page.navigate", nullptr, -32601}, {"Page.captureScreenshot", jpeg, -32602}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.method);
    const auto result = Run(refusal.method, refusal.params);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    CefRefPtr<CefValue> error = CefParseJSON(CefString(result->json), JSON_PARSER_RFC);
    ASSERT_TRUE(error) << result->json;
    EXPECT_EQ(refusal.code, error->GetDictionary()->GetInt("code")) << result->json;
    EXPECT_FALSE(error->GetDictionary()->GetString("message").empty());
  }
  CefRefPtr<CefBrowserHost> host = browser_->GetHost();
  EXPECT_EQ(40, host->ExecuteDevToolsMethod(40, "Network.clearBrowserCache", nullptr));
  EXPECT_EQ(41, host->ExecuteDevToolsMethod(0, "Network.clearBrowserCache", nullptr));
  EXPECT_TRUE(observer_->results.empty() || observer_->results.rbegin()->first < 40)
      << "a result arrived inside the call that started it";
  ASSERT_TRUE(WaitUntil([&] { return observer_->results.count(41) != 0; }));
  // Let go of the registration, and the observer hears nothing more.
  registration_ = nullptr;
  const size_t heard = observer_->results.size();
  const int id = host->ExecuteDevToolsMethod(0, "Network.clearBrowserCache", nullptr);
  EXPECT_NE(0, id);
  Settle(500ms);
  EXPECT_EQ(heard, observer_->results.size());
}

// Emptying the HTTP cache makes the engine fetch a cached script again, with the cookie it had, and
// the page still finds its local storage.
TEST_F(DevTools, ClearingTheCacheFetchesAgainAndKeepsCookiesAndStorage) {
  ASSERT_TRUE(Open("/login.html"));
  ASSERT_TRUE(WaitForTitle("logged in"));
  ASSERT_TRUE(Visit("/store.html?first")) << LastTitle();
  ASSERT_EQ(1u, Requests("/asset.js"));
  ASSERT_TRUE(Visit("/store.html?second")) << LastTitle();
  ASSERT_EQ(1u, Requests("/asset.js")) << "the script was not cached to begin with";

  const auto result = Run("Network.clearBrowserCache");
  ASSERT_TRUE(result && result->success) << (result ? result->json : "no result");
  // An engine that does not say when the cache is empty is given a few visits to have emptied it.
  for (int visit = 1; visit <= 5 && Requests("/asset.js") == 1; ++visit) {
    ASSERT_TRUE(Visit("/store.html?after" + std::to_string(visit))) << LastTitle();
  }
  ASSERT_EQ(2u, Requests("/asset.js")) << "the script was never fetched again";
  const std::string head = server_.Requests("/asset.js").back();
  EXPECT_NE(std::string::npos, head.find("session=abc")) << head;
  EXPECT_EQ("caches=0 workers=0 storage=kept cookie=session=abc", LastTitle());
}

// The origin's cache storage and service workers go, and its cookie and local storage stay.
TEST_F(DevTools, ClearingAnOriginsStorageLeavesCookiesAndLocalStorage) {
  ASSERT_TRUE(Open("/login.html"));
  ASSERT_TRUE(WaitForTitle("logged in"));
  ASSERT_TRUE(Visit("/store.html?store", "stored")) << LastTitle();
  ASSERT_TRUE(Visit("/store.html?look")) << LastTitle();
  ASSERT_EQ("caches=1 workers=1 storage=kept cookie=session=abc", LastTitle());

  const std::string origin = server_.Url("");
  const struct {
    const char* name;
    std::string origin;
    const char* types;
    bool success;
  } calls[] = {
      {"another origin", "http://elsewhere.invalid", "cache_storage", false},
      {"a store it cannot empty alone", origin, "cookies", false},
      {"both", origin, "cache_storage,service_workers", true},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.name);
    CefRefPtr<CefDictionaryValue> params = CefDictionaryValue::Create();
    params->SetString("origin", call.origin);
    params->SetString("storageTypes", call.types);
    const auto result = Run("Storage.clearDataForOrigin", params);
    ASSERT_TRUE(result);
    EXPECT_EQ(call.success, result->success) << result->json;
  }
  ASSERT_TRUE(Visit("/store.html?again")) << LastTitle();
  EXPECT_EQ("caches=0 workers=0 storage=kept cookie=session=abc", LastTitle());
}

}  // namespace

// The profile keeps its cache and storage on disk, as the program's does.
int main(int argc, char** argv) {
  return RunAllTests(argc, argv, new PageServerEnvironment({}, [](CefSettings& settings, const std::string& folder) {
                       CefString(&settings.cache_path) = folder + "/profile";
                     }));
}

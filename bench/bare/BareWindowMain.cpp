// The floor for the engine: one Qt WebEngine view in a main window, nothing else, loading the
// address given. With --new-window it is also the floor for a client that shows the game in a
// window of its own: the view refuses to go to the game's address and opens a second main window
// with a new view of the game browser's size on it. With --profile DIR instead, its page keeps what
// it stores (cookies, local storage, the HTTP cache) in DIR, as tessvane keeps the player's login in
// its data folder; without it nothing reaches the disk. Everything runs on the main thread; Qt
// owns the widgets and the profile, main owns the game windows.
#include <QApplication>
#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/ViewSize.h"

namespace {

// The addresses a game client shows in its game window rather than where they were opened.
bool IsGameAddress(const QUrl& url) {
  const QString address = url.toString();
  return address.contains(QStringLiteral("client=2")) || address.contains(QStringLiteral("client=3"));
}

// A page that hands its main frame's navigations to the game's address to `open` instead of
// following them.
class GameAddressPage : public QWebEnginePage {
 public:
  GameAddressPage(std::function<void(const QUrl&)> open, QObject* parent)
      : QWebEnginePage(parent), open_(std::move(open)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame || !IsGameAddress(url)) return true;
    open_(url);
    return false;
  }

 private:
  std::function<void(const QUrl&)> open_;
};

std::unique_ptr<QMainWindow> BrowserWindow(const QString& title, const QSize& size) {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(title);
  window->setCentralWidget(new QWebEngineView(window.get()));
  window->resize(size);
  return window;
}

// A profile that keeps the pages' data in `folder`; the application owns it, so it outlives every page.
QWebEngineProfile* DiskProfile(const QString& folder, QApplication& app) {
  auto* profile = new QWebEngineProfile(QStringLiteral("bench"), &app);
  profile->setPersistentStoragePath(folder);
  profile->setCachePath(folder + QStringLiteral("/Cache"));
  return profile;
}

QWebEngineView* ViewOf(QMainWindow& window) { return static_cast<QWebEngineView*>(window.centralWidget()); }

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromUtf8(argv[i]);
  const bool newWindow = !args.isEmpty() && args.first() == QStringLiteral("--new-window");
  if (newWindow) args.removeFirst();
  QString profileFolder;
  if (!newWindow && args.size() >= 2 && args.first() == QStringLiteral("--profile")) {
    profileFolder = args[1];
    args.remove(0, 2);
  }
  const std::optional<QSize> size =
      args.size() == 2 ? bench::ParseViewSize(args[1]) : std::optional<QSize>(bench::kLoginBrowserSize);
  if (args.isEmpty() || args.size() > 2 || !size) {
    std::fprintf(stderr, "usage: bench_bare [--new-window | --profile DIR] ADDRESS [WIDTHxHEIGHT]\n");
    return 2;
  }
  QApplication app(argc, argv);
  // Destroyed before the application, as the engine wants of every page.
  std::vector<std::unique_ptr<QMainWindow>> gameWindows;
  const std::unique_ptr<QMainWindow> window = BrowserWindow(QStringLiteral("bench-bare"), *size);
  if (newWindow) {
    auto open = [&gameWindows](const QUrl& url) {
      gameWindows.push_back(BrowserWindow(QStringLiteral("bench-bare game"), bench::kGameBrowserSize));
      ViewOf(*gameWindows.back())->load(url);
      gameWindows.back()->show();
    };
    ViewOf(*window)->setPage(new GameAddressPage(open, ViewOf(*window)));
  }
  if (!profileFolder.isEmpty())
    ViewOf(*window)->setPage(new QWebEnginePage(DiskProfile(profileFolder, app), ViewOf(*window)));
  ViewOf(*window)->load(QUrl(args[0]));
  window->show();
  return app.exec();
}

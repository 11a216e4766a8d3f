// The addresses that belong to the engine, not to pages: its internal pages and error pages, its
// developer tools, source views and extensions, and the program's own compiled-in resources. A
// browser refuses them from web content; here the engine's switch (--disable-web-security) lets a
// page's renderer ask for them, so the engine layer refuses them itself wherever it can see them.
// Stateless; window thread.
#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

namespace cefqt {

class EngineAddresses {
 public:
  // Whether `url` is one of them (about:blank and about:srcdoc are a page's own).
  static bool Contains(const QUrl& url);
  // Whether the page showing `current` may navigate a frame to `target`: not to such an address,
  // unless the program loads it itself. A refusal is reported.
  static bool AllowsNavigation(const QUrl& current, const QUrl& target, QWebEnginePage::NavigationType type);
  // Whether a page or worker (`initiator`, empty for the program's own loads) may load `target`.
  // A refusal is reported.
  static bool AllowsRequest(const QUrl& initiator, const QUrl& target);
  // Gives every document of `page` a script, in a world of its own that the page cannot reach,
  // that cancels the document's own navigations of its frame (or of the top frame) to such an
  // address before its renderer asks for them, which for an error page address would end that
  // renderer.
  static void Guard(QWebEnginePage* page);

 private:
  static QString GuardScript();
  // Reports that `from` was refused `url`.
  static void ReportRefused(const QUrl& url, const QUrl& from);
};

}  // namespace cefqt

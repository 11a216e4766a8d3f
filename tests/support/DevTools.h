// Asks the pages of a running engine what they see, through the engine's remote-debugging
// endpoint (the process under test runs with QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:<port>).
// Stateless apart from the port; each call opens its own connections on the calling thread and
// gives up after a few seconds.
//
//   testsupport::DevTools devTools(port);
//   for (const auto& page : devTools.Pages())
//     if (page.url.find("game.html") != std::string::npos)
//       std::optional<std::string> size = devTools.Evaluate(page, "innerWidth + 'x' + innerHeight");
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class DevTools {
 public:
  struct Page {
    std::string title;
    std::string url;
    std::string socketPath;  // the page's debugging socket, "/devtools/page/<id>"
  };

  explicit DevTools(int port) : port_(port) {}
  int Port() const { return port_; }

  // A loopback port that was free a moment ago, outside the range of outgoing connections' ports.
  static int FreePort();

  // The pages open in the engine; empty when the endpoint does not answer.
  std::vector<Page> Pages() const;
  // The first page whose address contains `part`.
  std::optional<Page> PageWith(const std::string& part) const;
  // The value of `expression` in the page, converted to a string by the page; nothing when the
  // page does not answer or the expression throws.
  std::optional<std::string> Evaluate(const Page& page, const std::string& expression) const;
  // Has the page's script engine collect its garbage now, as a memory reading must before it
  // counts what the page keeps; false when the page does not answer.
  bool CollectGarbage(const Page& page) const;

 private:
  // The reply to one protocol command, as its JSON text.
  std::optional<std::string> Call(const Page& page, const std::string& method, const std::string& params) const;

  int port_;
};

}  // namespace testsupport

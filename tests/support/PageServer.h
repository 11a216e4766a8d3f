// A small HTTP server for end-to-end tests, serving the pages a test gives it from a thread of
// its own, so it answers while the test waits on the program. Made and destroyed on the test's
// main thread; the destructor stops the thread and closes the sockets.
//
//   testsupport::PageServer server({{"/game.html", "<html>...</html>"}});
//   server.Url("/game.html?client=2")    // "http://127.0.0.1:PORT/game.html?client=2"
//
//   /redirect?to=ADDRESS   answers 302 with ADDRESS (percent-decoded) as its Location
//   any other path         the page of that path (the query is ignored), else 404
//
// Pages are sent with "Cache-Control: no-store" unless the test gives a page headers of its own; a
// page whose headers carry an ETag is answered 304 when a request names that ETag in If-None-Match.
// Every request's head is kept, in order (Requests()).
//
// It also answers as an HTTP proxy (--proxy-server=Url("")), so a page of any host is one of its pages.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class PageServer {
 public:
  using Pages = std::map<std::string, std::string>;  // path -> content (HTML, or CSS or JavaScript by its suffix)

  using Headers = std::map<std::string, std::string>;  // path -> header lines, each ended by "\r\n"

  // Listens on `port` when given, so that a portal can go down and come back at the same address;
  // on a free port otherwise.
  explicit PageServer(Pages pages, Headers headers = {}, int port = 0);
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // Whether it listens (on 127.0.0.1).
  bool Started() const { return port_ != 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& pathAndQuery) const;
  // From now on `path` answers with `content` (a site that deploys a new file at the same address).
  void SetPage(const std::string& path, const std::string& content);
  // The heads (request line and headers) of the requests so far whose target starts with `path`.
  std::vector<std::string> Requests(const std::string& path) const;

 private:
  void Serve();
  void Answer(int connection) const;
  std::string Response(const std::string& target, const std::string& head) const;

  mutable std::mutex pages_mutex_;  // the test changes pages while the thread answers
  Pages pages_;
  Headers headers_;
  mutable std::mutex requests_mutex_;
  mutable std::vector<std::pair<std::string, std::string>> requests_;  // target, head
  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace testsupport

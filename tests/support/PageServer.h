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
// It also answers as an HTTP proxy (--proxy-server=Url("")), so a page of any host is one of its pages.
#pragma once

#include <map>
#include <string>
#include <thread>

namespace testsupport {

class PageServer {
 public:
  using Pages = std::map<std::string, std::string>;  // path -> content (HTML, or CSS or JavaScript by its suffix)

  // Listens on `port` when given, so that a portal can go down and come back at the same address;
  // on a free port otherwise.
  explicit PageServer(Pages pages, int port = 0);
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // Whether it listens (on 127.0.0.1).
  bool Started() const { return port_ != 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& pathAndQuery) const;

 private:
  void Serve();
  void Answer(int connection) const;
  std::string Response(const std::string& target) const;

  Pages pages_;
  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace testsupport

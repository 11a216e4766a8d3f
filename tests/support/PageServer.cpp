/*
 * Serves pages held in memory over HTTP on the loopback address, from one background thread that
 * takes one connection at a time. The constructor is listening before it starts the thread, so
 * clients can connect as soon as it returns. For each connection the thread reads the request,
 * records it and sends the reply built from the page and header maps. The request log and the
 * pages have a mutex each, since callers read the one and replace the other while the thread runs.
 */
#include "support/PageServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the percent sign: "%2F" becomes "/", while a cut-off
    // "%2" at the end is kept as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
      continue;
    }
    out += text[i] == '+' ? ' ' : text[i];
  }
  return out;
}

// Pages are HTML unless their path names a style sheet or a script, as a portal serves them.
std::string ContentTypeOf(const std::string& path) {
  if (path.ends_with(".css")) return "text/css; charset=utf-8";
  if (path.ends_with(".js")) return "text/javascript; charset=utf-8";
  return "text/html; charset=utf-8";
}

std::string Reply(const std::string& status, const std::string& headers, const std::string& body) {
  return "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// The value of the first header `name` (lower case) in header lines, or empty.
std::string HeaderValue(const std::string& lines, const std::string& name) {
  size_t start = 0;
  while (start < lines.size()) {
    // The last line may lack its line break; the end is then the text's length, and the next start
    // lies past it, which ends the loop.
    const size_t end = std::min(lines.find("\r\n", start), lines.size());
    const std::string line = lines.substr(start, end - start);
    const size_t colon = line.find(':');
    std::string key = line.substr(0, colon);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A request line such as "GET /a HTTP/1.1" has no colon, so its key is the whole line and it
    // is passed over.
    if (colon != std::string::npos && key == name) return line.substr(line.find_first_not_of(' ', colon + 1));
    start = end + 2;
  }
  return {};
}

void SendAll(int connection, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // Without MSG_NOSIGNAL, a client that hung up early would raise SIGPIPE and could end the test
    // process.
    const ssize_t n = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

PageServer::PageServer(Pages pages, Headers headers, int port)
    : pages_(std::move(pages)), headers_(std::move(headers)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof address;
  // The connections of an earlier server on the port may still linger.
  const int reuse = 1;
  if (listener_ < 0 || setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe2(stop_, O_CLOEXEC) != 0) {
    std::perror("PageServer");
    return;
  }
  // For port 0 the kernel chose the port at bind, and getsockname wrote it into the address.
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

PageServer::~PageServer() {
  if (thread_.joinable()) {
    const char byte = 0;
    if (write(stop_[1], &byte, 1) != 1) std::perror("PageServer stop");
    // The byte wakes a poll that has no timeout. Joining comes before the closing below, as the
    // thread still uses these descriptors.
    thread_.join();
  }
  for (int fd : {listener_, stop_[0], stop_[1]})
    if (fd >= 0) close(fd);
}

std::string PageServer::Url(const std::string& pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void PageServer::Serve() {
  pollfd watched[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  while (poll(watched, 2, -1) >= 0 || errno == EINTR) {
    if (watched[1].revents) return;
    if (!(watched[0].revents & POLLIN)) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

// One request per connection; only the request line matters.
void PageServer::Answer(int connection) const {
  std::string request;
  char buffer[4096];
  // The head may arrive in pieces. Each wait is limited to two seconds, because a silent client
  // holds up every other one and the destructor's join.
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd readable{connection, POLLIN, 0};
    if (poll(&readable, 1, 2000) <= 0) return;
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  const size_t start = request.find(' ') + 1;
  std::string target = request.substr(start, request.find(' ', start) - start);
  // A request through a proxy names the whole address; the page is its path.
  if (target.rfind("http://", 0) == 0) {
    const size_t path = target.find('/', 7);
    target = path == std::string::npos ? "/" : target.substr(path);
  }
  const std::string head = request.substr(0, request.find("\r\n\r\n"));
  {
    // Recorded before the reply goes out, so a test that has received a page finds its request in
    // the log.
    std::lock_guard<std::mutex> lock(requests_mutex_);
    requests_.emplace_back(target, head);
  }
  SendAll(connection, Response(target, head));
}

// Matches by prefix, in order of arrival: "/a" also finds "/a?x=1" and "/ab".
std::vector<std::string> PageServer::Requests(const std::string& path) const {
  std::lock_guard<std::mutex> lock(requests_mutex_);
  std::vector<std::string> heads;
  for (const auto& [target, head] : requests_)
    if (target.rfind(path, 0) == 0) heads.push_back(head);
  return heads;
}

void PageServer::SetPage(const std::string& path, const std::string& content) {
  std::lock_guard<std::mutex> lock(pages_mutex_);
  pages_[path] = content;
}

std::string PageServer::Response(const std::string& target, const std::string& head) const {
  // Held until the reply is built, since SetPage could otherwise change the content while it is
  // copied.
  std::lock_guard<std::mutex> lock(pages_mutex_);
  const std::string redirect = "/redirect?to=";
  if (target.rfind(redirect, 0) == 0)
    return Reply("302 Found", "Location: " + PercentDecoded(target.substr(redirect.size())) + "\r\n", "");
  // The query plays no part in the lookup: "/a?x=1" finds the page "/a".
  const auto page = pages_.find(target.substr(0, target.find('?')));
  if (page == pages_.end()) return Reply("404 Not Found", "Content-Type: text/plain\r\n", "not found");
  const auto own = headers_.find(page->first);
  if (own == headers_.end())
    return Reply("200 OK", "Content-Type: " + ContentTypeOf(page->first) + "\r\nCache-Control: no-store\r\n",
                 page->second);
  // The tag must equal the client's If-None-Match exactly, quotes included; the reply then carries
  // the page's headers without its content.
  const std::string tag = HeaderValue(own->second, "etag");
  if (!tag.empty() && HeaderValue(head, "if-none-match") == tag) return Reply("304 Not Modified", own->second, "");
  return Reply("200 OK", "Content-Type: " + ContentTypeOf(page->first) + "\r\n" + own->second, page->second);
}

}  // namespace testsupport

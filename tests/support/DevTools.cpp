#include "support/DevTools.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>

namespace testsupport {
namespace {

// Limits each single send or recv, not a whole exchange.
constexpr int kTimeoutSeconds = 5;

// A connected socket that closes itself; reads and writes time out instead of hanging a test.
class Connection {
 public:
  // A failed socket or connect leaves fd_ at -1. Send then returns false and Read returns an empty
  // string, so callers need not ask Ok() first.
  explicit Connection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    if (fd_ < 0) return;
    const timeval timeout{kTimeoutSeconds, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
  }
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Ok() const { return fd_ >= 0; }

  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (Ok() && sent < bytes.size()) {
      // send may accept only part of the bytes, so the loop goes on from the offset reached.
      // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
      // the test process.
      const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return Ok();
  }

  // Exactly `count` bytes, or fewer when the peer closes or the read times out.
  std::string Read(size_t count) {
    std::string bytes;
    char buffer[4096];
    while (Ok() && bytes.size() < count) {
      const ssize_t n = recv(fd_, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
  }

  // Up to and including `end`, read a byte at a time so nothing after it is consumed.
  std::string ReadThrough(const std::string& end) {
    std::string bytes;
    // The size test comes first because the position passed to compare would wrap around while
    // fewer bytes than `end` have arrived. On a close or timeout the partial text is returned
    // without `end`.
    while (bytes.size() < end.size() || bytes.compare(bytes.size() - end.size(), end.size(), end) != 0) {
      const std::string next = Read(1);
      if (next.empty()) break;
      bytes += next;
    }
    return bytes;
  }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  int fd_;
};

// Escapes only quotes and backslashes, so `text` must hold no line breaks or other control
// characters if the JSON is to stay valid.
std::string JsonEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The string value of `"key": "value"` in a flat JSON object, unescaped for quotes and
// backslashes only (all the pages here need). Scanned by hand: a page address may be 64 KB
// long, deeper than the standard library's recursive regular expressions can go.
std::optional<std::string> StringField(const std::string& json, const std::string& key) {
  // Only the first occurrence of the quoted name counts, and a colon and a quoted string must
  // follow it; a number, null or object as the value gives nullopt.
  const std::string name = "\"" + key + "\"";
  size_t at = json.find(name);
  if (at == std::string::npos) return std::nullopt;
  at = json.find_first_not_of(" \t\r\n", at + name.size());
  if (at == std::string::npos || json[at] != ':') return std::nullopt;
  at = json.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string::npos || json[at] != '"') return std::nullopt;
  std::string value;
  for (size_t i = at + 1; i < json.size(); ++i) {
    if (json[i] == '"') return value;
    // Drops the backslash and takes the next character as it stands: \" gives a quote, but \n
    // gives the letter n.
    if (json[i] == '\\' && i + 1 < json.size()) ++i;
    value += json[i];
  }
  return std::nullopt;
}

// The Content-Length of an HTTP response head, whatever the header's case.
std::optional<size_t> ContentLength(const std::string& head) {
  std::string lower = head;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string name = "content-length:";
  const size_t at = lower.find(name);
  if (at == std::string::npos) return std::nullopt;
  // Lowercasing keeps the length, so an offset found in `lower` also holds in `head`. strtoul
  // skips the blank after the colon and stops at the line end.
  return std::strtoul(head.c_str() + at + name.size(), nullptr, 10);
}

// Every innermost `{...}` of a JSON text, in order; by hand, for the same reason as above.
std::vector<std::string> FlatObjects(const std::string& text) {
  std::vector<std::string> objects;
  // `open` marks the latest brace not yet closed: another '{' moves it inward, a '}' completes an
  // object. {"a":{"b":1}} therefore yields only {"b":1}, and the outer closing brace is passed
  // over. Braces inside strings count like the others.
  for (size_t open = text.find('{'); open != std::string::npos;) {
    const size_t next = text.find_first_of("{}", open + 1);
    if (next == std::string::npos) break;
    if (text[next] == '}') objects.push_back(text.substr(open, next - open + 1));
    open = text[next] == '{' ? next : text.find('{', next);
  }
  return objects;
}

// A masked text frame, as a client must send it.
std::string TextFrame(const std::string& payload) {
  std::string frame(1, static_cast<char>(0x81));
  const size_t size = payload.size();
  // A size below 126 fits in the second byte; otherwise 126 there announces a 16-bit length, high
  // byte first. A payload of 300 bytes gives 0xFE 0x01 0x2C. Two length bytes are the most written
  // here, so the payload must stay below 65536 bytes.
  if (size < 126) {
    frame += static_cast<char>(0x80 | size);
  } else {
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>((size >> 8) & 0xFF);
    frame += static_cast<char>(size & 0xFF);
  }
  const char mask[4] = {0x12, 0x34, 0x56, 0x78};
  frame.append(mask, 4);
  for (size_t i = 0; i < size; ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
  return frame;
}

// The payload of the next frame from the server (never masked), or nothing on a broken stream.
std::optional<std::string> NextFramePayload(Connection& connection) {
  const std::string head = connection.Read(2);
  if (head.size() < 2) return std::nullopt;
  // The low seven bits are the length itself up to 125, while 126 and 127 mean that 2 or 8 length
  // bytes follow.
  uint64_t size = static_cast<unsigned char>(head[1]) & 0x7F;
  const size_t extra = size == 126 ? 2 : (size == 127 ? 8 : 0);
  if (extra) {
    const std::string length = connection.Read(extra);
    if (length.size() < extra) return std::nullopt;
    size = 0;
    for (const char byte : length) size = (size << 8) | static_cast<unsigned char>(byte);
  }
  std::string payload = connection.Read(size);
  if (payload.size() < size) return std::nullopt;
  return payload;
}

bool OpenWebSocket(Connection& connection, int port, const std::string& path) {
  const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  if (!connection.Send(request)) return false;
  // The 101 status alone decides, so the request can carry a fixed key. ReadThrough stops right
  // after the blank line and leaves a frame that follows it for NextFramePayload.
  return connection.ReadThrough("\r\n\r\n").find(" 101 ") != std::string::npos;
}

}  // namespace

// The engine binds the port some time after the test chose it. A port the kernel hands out for
// port 0 comes from the range it also takes the local ports of outgoing connections from, and the
// suites' own connections (to pages, to this endpoint) took one in between now and then, so the
// engine could not start its endpoint. A port below that range is taken only by another test that
// chose it, which random choice makes rare.
int DevTools::FreePort() {
  int first = 32768;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first;
  std::random_device seed;
  std::uniform_int_distribution<int> pick(10000, std::max(10001, first - 1));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int port = pick(seed);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (free) return port;
  }
  return 0;
}

std::vector<DevTools::Page> DevTools::Pages() const {
  Connection connection(port_);
  const std::string request =
      "GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\nConnection: close\r\n\r\n";
  if (!connection.Send(request)) return {};
  const std::string headers = connection.ReadThrough("\r\n\r\n");
  const std::optional<size_t> length = ContentLength(headers);
  // The body is read by its announced length, so a response without that header counts as no
  // pages.
  if (!length) return {};
  const std::string response = connection.Read(*length);
  std::vector<Page> pages;
  for (const std::string& json : FlatObjects(response)) {
    if (StringField(json, "type") != "page") continue;
    const std::string socketUrl = StringField(json, "webSocketDebuggerUrl").value_or("");
    // Keeps only the path, since Connection supplies host and port itself. A page that lists no
    // debugger address is left out.
    const size_t path = socketUrl.find("/devtools/");
    if (path == std::string::npos) continue;
    pages.push_back(
        {StringField(json, "title").value_or(""), StringField(json, "url").value_or(""), socketUrl.substr(path)});
  }
  return pages;
}

std::optional<DevTools::Page> DevTools::PageWith(const std::string& part) const {
  for (const Page& page : Pages())
    if (page.url.find(part) != std::string::npos) return page;
  return std::nullopt;
}

std::optional<std::string> DevTools::Evaluate(const Page& page, const std::string& expression) const {
  const std::string params = "{\"expression\":\"String(" + JsonEscaped(expression) + ")\",\"returnByValue\":true}";
  const std::optional<std::string> reply = Call(page, "Runtime.evaluate", params);
  if (!reply || reply->find("\"exceptionDetails\"") != std::string::npos) return std::nullopt;
  return StringField(*reply, "value");
}

bool DevTools::CollectGarbage(const Page& page) const {
  const std::optional<std::string> reply = Call(page, "HeapProfiler.collectGarbage", "{}");
  return reply && reply->find("\"error\"") == std::string::npos;
}

std::optional<std::string> DevTools::Call(const Page& page, const std::string& method,
                                          const std::string& params) const {
  Connection connection(port_);
  if (!OpenWebSocket(connection, port_, page.socketPath)) return std::nullopt;
  const std::string command = "{\"id\":1,\"method\":\"" + method + "\",\"params\":" + params + "}";
  if (!connection.Send(TextFrame(command))) return std::nullopt;
  while (const std::optional<std::string> reply = NextFramePayload(connection)) {
    if (reply->find("\"id\":1") != std::string::npos) return reply;
  }
  return std::nullopt;
}

}  // namespace testsupport

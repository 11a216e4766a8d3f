#include "client/ErrorPage.h"

#include "include/cef_base.h"

namespace {

// Styles may come inline (they carry no page text); scripts, images, fonts and frames may not.
const char kDocumentHead[] =
    "<html><head><meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'\"><style>"
    "body{margin:12px}"
    "h2{margin:0 0 12px;overflow-wrap:anywhere;max-height:calc(100vh - 72px);overflow-y:auto}"
    "</style></head><body bgcolor=\"white\">";
const char kHead[] = "<h2>Failed to load URL ";
const char kWithError[] = " with error ";
const char kBeforeCode[] = " (";
const char kTail[] = ").</h2>";
const char kDocumentTail[] = "</body></html>";

const char kCrashText[] =
    "<h2>This page stopped working.</h2><p>It stopped several times within a minute, so it is no longer "
    "reloaded automatically. Reload it when you want to try again.</p>";

struct Entity {
  char character;
  const char* replacement;
};

const Entity kEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"},
};

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    const char* replacement = nullptr;
    for (const Entity& entity : kEntities) {
      if (entity.character == c) replacement = entity.replacement;
    }
    if (replacement)
      escaped += replacement;
    else
      escaped += c;
  }
  return escaped;
}

std::string Link(const std::string& escaped_address, const char* text) {
  return std::string("<p><a href=\"") + escaped_address + "\">" + text + "</a></p>";
}

}  // namespace

std::string BuildErrorPage(const std::wstring& failed_url, const std::wstring& error_text, int error_code) {
  const std::string address = EscapeHtml(CefString(failed_url).ToString());
  std::string page = kDocumentHead;
  page += kHead;
  page += address;
  page += kWithError;
  page += EscapeHtml(CefString(error_text).ToString());
  page += kBeforeCode;
  page += std::to_string(error_code);
  page += kTail;
  page += Link(address, "Retry");
  page += kDocumentTail;
  return page;
}

std::string BuildCrashPage(const std::wstring& address) {
  std::string page = kDocumentHead;
  page += kCrashText;
  page += Link(EscapeHtml(CefString(address).ToString()), "Reload");
  page += kDocumentTail;
  return page;
}

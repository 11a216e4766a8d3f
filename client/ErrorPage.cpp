#include "client/ErrorPage.h"

#include <algorithm>
#include <iterator>

#include "config/WideText.h"
#include "include/cef_base.h"
#include "include/cef_parser.h"
#include "skin/Palette.h"

namespace {

const cef_errorcode_t kNetworkDown[] = {
    ERR_TIMED_OUT,
    ERR_NETWORK_CHANGED,
    ERR_CONNECTION_RESET,
    ERR_CONNECTION_REFUSED,
    ERR_CONNECTION_FAILED,
    ERR_NAME_NOT_RESOLVED,
    ERR_INTERNET_DISCONNECTED,
    ERR_ADDRESS_UNREACHABLE,
    ERR_CONNECTION_TIMED_OUT,
    ERR_PROXY_CONNECTION_FAILED,
    ERR_NAME_RESOLUTION_FAILED,
};

// The skin's night blue and gold (named as skin::Paint reads them), in the type of its windows;
// sizes that a player reads at a glance in the 610 x 390 login window. A long address never widens
// the page: the headline cuts it short, the whole one wraps inside its own scrolling box, and the
// box as a whole scrolls before the Retry button could leave the window.
const char kStyle[] =
    "html{color-scheme:dark;background:$night;color:$parchment;font:15px/1.45 'DejaVu Sans',sans-serif}"
    "body{margin:0;min-height:100vh;padding:16px;box-sizing:border-box;display:flex;align-items:center;"
    "justify-content:center}"
    "main{width:100%;max-width:560px;max-height:calc(100vh - 32px);overflow-y:auto;box-sizing:border-box;"
    "padding:18px 22px;background:$dark-glass;border:1px solid $dark-gold;border-radius:8px;"
    "box-shadow:inset 0 0 0 3px $shadow,inset 0 0 0 4px $gold/25}"
    "h1{margin:0 0 10px;font-size:17px;font-weight:bold;color:$gold}"
    ".address{display:inline-block;max-width:100%;overflow:hidden;text-overflow:ellipsis;white-space:nowrap;"
    "vertical-align:bottom;color:$pale-gold}"
    "p{margin:0 0 12px}"
    ".note{color:$slate}"
    "details{margin:0 0 16px;font-size:13px;color:$slate}"
    "summary{cursor:pointer}"
    ".full{margin:6px 0 0;max-height:72px;overflow-y:auto;overflow-wrap:anywhere;color:$mist;"
    "user-select:text}"
    ".button{display:inline-block;padding:6px 26px;border:1px solid $gold;border-radius:5px;"
    "background:$gold/16;color:$white;font-weight:bold;text-decoration:none}"
    ".button:hover{background:$gold/40}"
    ".button:active{background:$dark-gold/60}";

// The one script the pages may run, allowed by its hash; its text, and with it the hash, never
// changes: it takes the address from the button. The button, and with a wait in the body's
// data-retry the page by itself after the wait or as soon as the network is back, loads the
// address anew in place of the page. The page stands under that very address, so going there
// would only scroll to its fragment: the page's own address is first moved aside.
const char kScript[] =
    "(function(){var a=document.querySelector('a.button'),s=+document.body.dataset.retry;if(!a)return;"
    "var go=function(){var t=a.href;"
    "if(t.indexOf('#')>=0)try{history.replaceState(null,'',location.pathname+location.search+(location.search?'&':'?')+"
    "'retry')}catch(e){}location.replace(t)};"
    "a.addEventListener('click',function(e){e.preventDefault();go()});"
    "if(s>0){addEventListener('online',go);setTimeout(go,s*1000)}})();";
// Styles may come inline; scripts only the one named by the base64 of its SHA-256 digest, which a
// changed kScript needs anew: printf %s 'SCRIPT' | openssl dgst -sha256 -binary | base64
const char kPolicy[] =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-DCLAbj50/7UUntmh2qcV0Uun/sS3WHDv7VB37HKn7X0='";
const char kHead[] = "Failed to load URL ";
const char kWithError[] = " with error ";
const char kBeforeCode[] = " (";
const char kTail[] = ").";

const char kCrashText[] =
    "<h1>This page stopped working.</h1><p>It stopped several times within a minute, so it is no longer "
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

std::string Document(const std::string& body_attributes, const std::string& content) {
  return std::string(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta http-equiv=\"Content-Security-Policy\" "
             "content=\"") +
         kPolicy + "\"><style>" + skin::Paint(kStyle) + "</style></head><body" + body_attributes + "><main>" + content +
         "</main><script>" + kScript + "</script></body></html>";
}

std::string Button(const std::string& escaped_address, const char* text) {
  return "<p><a class=\"button\" href=\"" + escaped_address + "\">" + text + "</a></p>";
}

std::string RetryNote(int retry_seconds) {
  return "<p class=\"note\">The server could not be reached. Trying again by itself in " +
         std::to_string(retry_seconds) + " s, and as soon as the network is back.</p>";
}

}  // namespace

bool IsNetworkDown(int error_code) {
  return std::find(std::begin(kNetworkDown), std::end(kNetworkDown), error_code) != std::end(kNetworkDown);
}

std::wstring ShortAddress(const std::wstring& url) {
  CefURLParts parts;
  if (!CefParseURL(CefString(url), parts)) return url;
  const std::wstring host = CefString(&parts.host).ToWString();
  if (host.empty()) return url;
  const std::wstring port = CefString(&parts.port).ToWString();
  return host + (port.empty() ? L"" : L":" + port) + CefString(&parts.path).ToWString();
}

std::string BuildErrorPage(const std::wstring& failed_url, const std::wstring& error_text, int error_code,
                           int retry_seconds) {
  const std::string address = EscapeHtml(Utf8(failed_url));
  std::string content = std::string("<h1>") + kHead + "<span class=\"address\">" +
                        EscapeHtml(Utf8(ShortAddress(failed_url))) + "</span>" + kWithError +
                        EscapeHtml(Utf8(error_text)) + kBeforeCode + std::to_string(error_code) + kTail + "</h1>";
  if (retry_seconds > 0) content += RetryNote(retry_seconds);
  content += "<details><summary>Full address</summary><p class=\"full\">" + address + "</p></details>";
  content += Button(address, "Retry");
  if (retry_seconds <= 0) return Document("", content);
  return Document(" data-retry=\"" + std::to_string(retry_seconds) + "\"", content);
}

std::string BuildCrashPage(const std::wstring& address) {
  return Document("", kCrashText + Button(EscapeHtml(Utf8(address)), "Reload"));
}

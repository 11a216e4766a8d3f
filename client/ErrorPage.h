// Builds the pages shown in a frame whose load failed or whose renderer keeps ending; pure,
// any thread.
#pragma once

#include <string>

// UTF-8 markup naming the failed address, the engine's error text and its code, with a Retry
// link to the address. Both texts come from outside (the address from any page), so they are
// escaped for HTML and the page forbids every script and resource: it is shown under the
// failed address. A long address wraps, and scrolls inside the heading once it outgrows the
// window, so the Retry link stays in view even in the small login window.
std::string BuildErrorPage(const std::wstring& failed_url, const std::wstring& error_text, int error_code);

// UTF-8 markup saying that the page at `address` stopped working again and again and is not
// reloaded by itself any more, with a Reload link to it; escaped and locked down as above.
std::string BuildCrashPage(const std::wstring& address);

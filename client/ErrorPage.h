// Builds the pages shown in a frame whose load failed or whose renderer keeps ending; pure,
// any thread.
#pragma once

#include <string>

// Whether a load that failed with the engine's `error_code` failed because the network or the
// server was out of reach (no connection, name not resolved, refused, timed out), so that the same
// load may well succeed later without anything changing on the player's side.
bool IsNetworkDown(int error_code);

// The address as a player reads it in a headline: host (and port) and path, without the scheme,
// the user, the query and the fragment. An address without a host is given whole.
std::wstring ShortAddress(const std::wstring& url);

// UTF-8 markup in the skin's colours naming the failed address (shortened, the whole one a click
// away), the engine's error text and its code, with a Retry button to the address. With
// `retry_seconds` above 0 the page says it is retrying, and loads the address again by itself
// that many seconds later, or as soon as the page hears that the network is back. Both texts
// come from outside (the address from any page), so they are escaped for HTML, and the page
// forbids every resource and every script but its own: it is shown under the failed address. The
// button loads the address even when it carries a fragment.
// It fits the small login window as well as the game window.
std::string BuildErrorPage(const std::wstring& failed_url, const std::wstring& error_text, int error_code,
                           int retry_seconds);

// UTF-8 markup saying that the page at `address` stopped working again and again and is not
// reloaded by itself any more, with a Reload button to it; escaped, styled and locked down as above.
std::string BuildCrashPage(const std::wstring& address);

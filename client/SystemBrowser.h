// Hands web addresses to the system's browser, outside the program; the checks are pure and run on
// any thread, the opening runs on the main thread. Nothing here is owned beyond the call.
#pragma once

#include <string>

// Pop-up targets come from arbitrary web pages, and the shell would just as well run a
// local file or a network share. Only absolute http, https and mailto addresses pass.
bool IsShellSafeAddress(const std::wstring& address);

// Asks the system's default handler for the address, and the old browser when that fails.
void OpenWebPage(const std::wstring& address);

// Hands a page's pop-up target to the system's default handler when it passes
// IsShellSafeAddress; anything else is dropped. No fallback: the address is the page's, not ours.
void OpenPopupTarget(const std::wstring& address);

// What the build configuration fixes for the windows: the login page and where its window sits,
// and the operator's site addresses. Defined in ConfigurationValues.cpp, compiled once per build
// configuration. Constants, except the login page address, which is worked out on first use; read
// them on the main thread.
#pragma once

#include <string>

#include <windows.h>

// The login page address of this build. The demo build's portal lies beside the executable.
const std::wstring& LoginPageUrl();
#define LOGIN_PAGE_URL LoginPageUrl()

// Offset of the login page window's top-left corner from the start window's.
extern const POINT LOGIN_BROWSER_OFFSET;

// The login browser's fixed size inside its window.
extern const SIZE LOGIN_BROWSER_SIZE;

// The operator's official site and its recharge page.
extern const wchar_t* const OFFICIAL_SITE_URL;
extern const wchar_t* const RECHARGE_PAGE_URL;

// The program's version, as --version prints it.
extern const char* const PROGRAM_VERSION;

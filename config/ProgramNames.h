// The names a running copy of the program is found by: the title its start and game windows carry
// and the class every skinned window shares. A second launch finds the running copy by the two
// together, so each is said here once. Constants, any thread.
#pragma once

// The program's window title, before the profile marks it (Profile::Marked).
inline constexpr wchar_t kProgramTitle[] = L"Varnholt";

// The window class of every skinned window of the program.
inline constexpr wchar_t kSkinnedWindowClass[] = L"XMLWnd";

// Conversions of the program's wide text that its settings, hot keys and pages share; pure, any
// thread.
#pragma once

#include <string>

// `text` in lower case, letter by letter as the C library's wide functions know them.
std::wstring Lower(std::wstring text);

// `text` as UTF-8, as the engine takes it.
std::string Utf8(const std::wstring& text);

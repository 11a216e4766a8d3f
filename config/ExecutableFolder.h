// Where the running executable lies, and with it the skin and the demo portal shipped beside it.
// Worked out once on the first call, then read-only: any thread may ask.
#pragma once

#include <string>

// The executable's folder with one trailing separator. Empty when the system cannot name the
// executable: paths built on it then start from the current folder.
const std::wstring& GetExecutableFolder();

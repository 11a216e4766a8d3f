// The engine's data folder and the folder creation behind it; called on the main thread only.
#pragma once

#include <string>

// The selected profile's data folder with one trailing separator, created on
// the first call: the user's roaming application-data folder for the default
// profile, its sub-folder tessvane-profiles/NAME/ for the profile NAME. Empty when the system cannot name the folder or
// it cannot be made a folder (said once): the engine then keeps its own default.
std::wstring GetAppDataFolder();

// Makes sure every folder along `path` exists, outermost first; only '/'
// separates folders. False (and nothing further tried) at the first folder
// that cannot be created, or for a null or empty path.
bool CreateDirectories(const wchar_t* path);

// The player's settings file, "tessvane.ini" in the data folder, read once when it is opened (by the
// profile functions' rules, SettingsLines) and written through the profile functions on every change;
// main thread only, one owner (the program's one instance is PlayerSettings()).
//
//   [Settings]
//   BossKey=Ctrl+Alt+B     the boss key's hot key: modifiers and a key joined by '+'; "none" for no hot key
//   Mute=0                 1: the game's sound stays off
//   Screenshot=F12         the key that saves a screenshot of the game; "none" for no key
//   AlwaysOnTop=0          1: the game window stays above other windows
//   GameWindow=100,50,1440,900,normal   where the game window last closed: left, top, width, height
//                          of its normal place on the screen, then "normal" or "maximized"
//   Graphics=auto          how the pages draw: auto (through OpenGL where there is a GPU), software, opengl
//   [Zoom]
//   example.org=125        the zoom of a site's pages in percent, one key per host; 100 when absent
//
// A value that does not parse, an unknown name or section, a line that is no setting, a setting
// outside any section, a file that is not text or cannot be read give the default and one message
// naming the file, the line and the value; the file is never changed to fix them. A byte-order mark
// at the start (as Windows editors write one) is read past and kept. A file that is not text or cannot be read is left
// alone: changes then last until the program ends, as they do when the file cannot be written (said once).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "config/HotKeyName.h"
#include "config/SettingsLines.h"

// Where the game window was when it last closed: its normal place (screen coordinates), and
// whether it was maximised over it.
struct GamePlace {
  RECT rect = {};
  bool maximized = false;
};

class Settings {
 public:
  static constexpr const wchar_t* kDefaultBossKey = L"Ctrl+Alt+B";
  static constexpr const wchar_t* kDefaultScreenshotKey = L"F12";
  // How the engine draws the pages: its own choice, always in software, or always through OpenGL
  // (even on a software OpenGL driver, which the engine would otherwise refuse).
  enum class GraphicsPath { kAuto, kSoftware, kOpenGl };

  // Reads `file`; an empty name keeps the defaults and never writes.
  explicit Settings(std::wstring file);

  const std::wstring& File() const { return file_; }
  // Null when the player turned the hot key off.
  const std::optional<HotKey>& BossKey() const { return bossKey_; }
  // The hot key as the player wrote it, or the default's name.
  const std::wstring& BossKeyName() const { return bossKeyName_; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  // Null when the player turned the key off.
  const std::optional<HotKey>& ScreenshotKey() const { return screenshotKey_; }
  bool AlwaysOnTop() const { return alwaysOnTop_; }
  void SetAlwaysOnTop(bool onTop);
  // Null until the game window first closed.
  const std::optional<GamePlace>& GameWindow() const { return gameWindow_; }
  void SetGameWindow(const GamePlace& place);
  GraphicsPath Graphics() const { return graphics_; }
  int ZoomPercent(const std::wstring& host) const;
  void SetZoomPercent(const std::wstring& host, int percent);

 private:
  void ReadText();
  // The lines the profile functions pass over: outside any section, in a section tessvane does not
  // know, or no setting at all.
  void SayStrayLines() const;
  void LoadSettings();
  void LoadBossKey();
  void LoadMute();
  void LoadScreenshotKey();
  void LoadAlwaysOnTop();
  void LoadGameWindow();
  // A 0 or 1 setting; `fallback` when absent or neither.
  bool LoadSwitch(const wchar_t* key, bool fallback) const;
  void LoadGraphics();
  void LoadZoom();
  // "<file>:<line>: <what>", through the program's diagnostics.
  void Say(int line, const std::wstring& what) const;
  void SayBadValue(const SettingsLines::Entry& entry, const std::wstring& what, const std::wstring& fallback) const;
  void Save(const wchar_t* section, const std::wstring& key, const wchar_t* value);

  std::wstring file_;
  SettingsLines lines_{std::string()};  // the file as read, to point a message at its line
  bool leftAlone_ = false;              // not text, or unreadable: never written
  bool saveFailed_ = false;             // a write failed once and was said
  std::optional<HotKey> bossKey_;
  std::wstring bossKeyName_ = kDefaultBossKey;
  bool mute_ = false;
  std::optional<HotKey> screenshotKey_;
  bool alwaysOnTop_ = false;
  std::optional<GamePlace> gameWindow_;
  GraphicsPath graphics_ = GraphicsPath::kAuto;
  std::map<std::wstring, int> zoom_;  // hosts in lower case
};

// The program's settings: opened on the data folder by OpenPlayerSettings, before that (or with no
// data folder) the defaults, never written. Main thread.
Settings& PlayerSettings();
// `folder` ends with a separator, or is empty when the program has no data folder.
void OpenPlayerSettings(const std::wstring& folder);

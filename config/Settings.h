// The player's settings file, "tessvane.ini" in the data folder, read through the profile functions
// when it is opened and written through them on every change; main thread only, one owner (the
// program's one instance is PlayerSettings()).
//
//   [Settings]
//   BossKey=Ctrl+Alt+B     the boss key's hot key: modifiers and a key joined by '+'; "none" for no hot key
//   Mute=0                 1: the game's sound stays off
//   Graphics=auto          how the pages draw: auto (through OpenGL where there is a GPU), software, opengl
//   [Zoom]
//   example.org=125        the zoom of a site's pages in percent, one key per host; 100 when absent
//
// A value that does not parse, an unknown name, a file that is not text or cannot be read give the
// default and one message naming the file, the line and the value; the file is never changed to fix
// them. A file that is not text or cannot be read is left alone: changes then last until the program
// ends, as they do when the file cannot be written (said once).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "config/HotKeyName.h"

class Settings {
 public:
  static constexpr const wchar_t* kDefaultBossKey = L"Ctrl+Alt+B";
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
  GraphicsPath Graphics() const { return graphics_; }
  int ZoomPercent(const std::wstring& host) const;
  void SetZoomPercent(const std::wstring& host, int percent);

 private:
  void ReadText();
  void LoadSettings();
  void LoadBossKey();
  void LoadMute();
  void LoadGraphics();
  void LoadZoom();
  std::optional<std::wstring> Value(const wchar_t* section, const std::wstring& key) const;
  std::wstring KeyList(const wchar_t* section) const;
  // "<file>:<line>: <what>", through the program's diagnostics.
  void Say(int line, const std::wstring& what) const;
  void SayBadValue(const wchar_t* section, const std::wstring& key, const std::wstring& value, const std::wstring& what,
                   const std::wstring& fallback) const;
  void Save(const wchar_t* section, const std::wstring& key, const wchar_t* value);

  std::wstring file_;
  std::string text_;         // the file as read, to point a message at its line
  bool leftAlone_ = false;   // not text, or unreadable: never written
  bool saveFailed_ = false;  // a write failed once and was said
  std::optional<HotKey> bossKey_;
  std::wstring bossKeyName_ = kDefaultBossKey;
  bool mute_ = false;
  GraphicsPath graphics_ = GraphicsPath::kAuto;
  std::map<std::wstring, int> zoom_;  // hosts in lower case
};

// The program's settings: opened on the data folder by OpenPlayerSettings, before that (or with no
// data folder) the defaults, never written. Main thread.
Settings& PlayerSettings();
// `folder` ends with a separator, or is empty when the program has no data folder.
void OpenPlayerSettings(const std::wstring& folder);

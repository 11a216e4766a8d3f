#include "game/BossHotKey.h"

#include <string>

#include "config/Settings.h"

namespace {

const int kHotKeyId = 1;

// Only one process can hold the hot key; a game window without it tries again this often, so it
// takes the key over soon after the copy holding it ends.
const UINT_PTR kRetryTimer = 0xB055;
const UINT kRetryMs = 500;

}  // namespace

UINT BossHotKey::Message() {
  static const UINT message = RegisterWindowMessageW(BOSS_KEY_MESSAGE_NAME);
  return message;
}

void BossHotKey::TellCopies(BossKeyCall call) { ::PostMessageW(HWND_BROADCAST, Message(), call, 0); }

// A hot key another program holds (some window managers bind Ctrl+Alt+B) leaves the button and
// the icon; the player is told which key it was and where to choose another. Held by another copy
// of the player's, the key hides this game too, and this window takes it over when that copy ends.
void BossHotKey::Register(HWND hWnd) {
  m_hWnd = hWnd;
  if (!PlayerSettings().BossKey() || Take()) return;
  TellCopies(kBossKeyWhoHolds);
  SetTimer(m_hWnd, kRetryTimer, kRetryMs, nullptr);
}

void BossHotKey::Release() {
  if (!m_hWnd) return;
  KillTimer(m_hWnd, kRetryTimer);
  if (m_bHolds) UnregisterHotKey(m_hWnd, kHotKeyId);
  m_bHolds = false;
}

bool BossHotKey::IsHotKey(WPARAM id) { return id == kHotKeyId; }

// By the first try again, a copy holding the key has answered; only another program's hold is
// the player's to resolve.
void BossHotKey::OnTimer(WPARAM id) {
  if (id != kRetryTimer) return;
  if (Take()) {
    KillTimer(m_hWnd, kRetryTimer);
    return;
  }
  if (m_bReported || m_bHeldByACopy) return;
  m_bReported = true;
  ReportTakenByAnotherProgram();
}

void BossHotKey::OnCopyMessage(WPARAM call) {
  if (call == kBossKeyHeld) m_bHeldByACopy = true;
  if (call == kBossKeyWhoHolds && m_bHolds) TellCopies(kBossKeyHeld);
}

bool BossHotKey::Take() {
  const HotKey& key = *PlayerSettings().BossKey();
  m_bHolds = RegisterHotKey(m_hWnd, kHotKeyId, key.modifiers | MOD_NOREPEAT, key.key) != FALSE;
  return m_bHolds;
}

void BossHotKey::ReportTakenByAnotherProgram() {
  const Settings& settings = PlayerSettings();
  const std::wstring where = settings.File().empty() ? L"tessvane.ini in the data folder" : settings.File();
  const std::wstring message = L"the boss key " + settings.BossKeyName() +
                               L" is taken by another program; choose another with BossKey= under [Settings] in " +
                               where + L" (for example BossKey=Ctrl+Shift+F12, or BossKey=none for no hot key)";
  OutputDebugStringW(message.c_str());
}

/*
 * Keeps the flag in a file-local bool that starts unmuted.
 */
#include "game/MuteChoice.h"

namespace {

bool g_bMuted = false;

}  // namespace

bool MuteChoice::Muted() { return g_bMuted; }

void MuteChoice::SetMuted(bool muted) { g_bMuted = muted; }

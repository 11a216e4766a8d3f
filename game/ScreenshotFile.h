// Where a screenshot of the game goes and its writing: a PNG in the player's pictures folder, under
// "Varnholt/Varnholt YYYY-MM-DD HH-MM-SS.png", never over a file already there (a second one in the
// same second is "... (2).png"). Functions of the main thread; the caller owns the bytes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ScreenshotFile {
 public:
  struct Outcome {
    bool saved = false;
    std::wstring path;   // the file written, or the folder that could not take it
    std::wstring error;  // empty when saved: what went wrong, naming the folder
  };

  // Writes `png` into the folder; a file left half-written by a failure is removed.
  static Outcome Save(const std::vector<unsigned char>& png);
  // The name of the `attempt`th file for a screenshot taken at `time` (1: no suffix).
  static std::wstring FileName(const SYSTEMTIME& time, int attempt);

 private:
  static Outcome Failed(const std::wstring& folder, const std::wstring& cause);
  static Outcome WriteNew(const std::wstring& folder, const std::vector<unsigned char>& png);
};

// The icons a top-level window gives the window manager and taskbars (_NET_WM_ICON), read from
// the X server of $DISPLAY. Stateless; each call opens and closes its own connection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // row by row, non-premultiplied 0xAARRGGBB
  bool operator==(const IconImage&) const = default;
};

class NetWmIcon {
 public:
  // Every image of the window's _NET_WM_ICON; empty when it has none or the window is gone.
  static std::vector<IconImage> Read(unsigned long window);
  // A PNG file decoded by ImageMagick into the same form; empty on failure.
  static IconImage FromPng(const std::string& path);
  // Whether two images show the same picture: the same size, and every pixel the same once its
  // colour is weighted by its opacity (the X server's copy went through premultiplied pixels, so a
  // clear pixel's colour and a faint one's last bits do not count).
  static bool SamePicture(const IconImage& a, const IconImage& b);
};

}  // namespace testsupport

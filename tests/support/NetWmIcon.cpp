/*
 * Reads the icons a window publishes, decodes a PNG into the same form and compares two such
 * pictures. Read and FromPng both pack pixels with alpha in the top byte, then red, green and
 * blue, and SamePicture's shifts rely on that order. PNG decoding is left to the identify and
 * convert commands, run through Xdo.
 */
#include "support/NetWmIcon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "support/Xdo.h"

namespace testsupport {

namespace {

// The property as Xlib hands out 32-bit items: one long each.
std::vector<unsigned long> Cardinals(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1L << 24, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success)
    return {};
  // Owns Xlib's buffer from here on, so the checks below can return without leaking it.
  std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
  if (type != XA_CARDINAL || format != 32 || !data) return {};
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  return std::vector<unsigned long>(items, items + count);
}

// Xlib's default handler ends the process on an error such as a bad window; with this one the
// request merely fails.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::vector<IconImage> NetWmIcon::Read(unsigned long window) {
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return {};
  // A window that went away between the lookup and the read is a window without icons.
  const auto previous = XSetErrorHandler(IgnoreErrors);
  const std::vector<unsigned long> items =
      Cardinals(display.get(), window, XInternAtom(display.get(), "_NET_WM_ICON", False));
  // X errors arrive asynchronously, so pending ones are collected while IgnoreErrors is still
  // installed.
  XSync(display.get(), False);
  XSetErrorHandler(previous);
  std::vector<IconImage> images;
  // The items run width, height, pixels, then the next icon: a 2x1 icon takes four items. A zero
  // size or a picture longer than the remaining items ends the scan and keeps the icons read so
  // far.
  for (size_t at = 0; at + 2 <= items.size();) {
    IconImage image{static_cast<int>(items[at]), static_cast<int>(items[at + 1]), {}};
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    at += 2;
    if (pixels == 0 || at + pixels > items.size()) break;
    for (size_t i = 0; i < pixels; ++i) image.argb.push_back(static_cast<uint32_t>(items[at + i]));
    at += pixels;
    images.push_back(std::move(image));
  }
  return images;
}

IconImage NetWmIcon::FromPng(const std::string& path) {
  const std::string size = Xdo::Run({"identify", "-format", "%w %h", path});
  IconImage image;
  if (std::sscanf(size.c_str(), "%d %d", &image.width, &image.height) != 2) return {};
  const std::string rgba = Xdo::Run({"convert", path, "-depth", "8", "rgba:-"});
  if (rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) return {};
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(rgba[i + k])); };
    // Reorders R, G, B, A bytes into one value: 10 20 30 FF becomes 0xFF102030.
    image.argb.push_back(byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
  }
  return image;
}

bool NetWmIcon::SamePicture(const IconImage& a, const IconImage& b) {
  if (a.width != b.width || a.height != b.height || a.argb.size() != b.argb.size()) return false;
  constexpr int kTolerance = 2;
  const auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xff); };
  for (size_t i = 0; i < a.argb.size(); ++i) {
    const int alphaA = channel(a.argb[i], 24), alphaB = channel(b.argb[i], 24);
    if (std::abs(alphaA - alphaB) > kTolerance) return false;
    for (int shift : {16, 8, 0}) {
      // Weighting by alpha makes colour count less the more transparent a pixel is, and not at all
      // at alpha 0. At alpha 128, reds of 200 and 203 become 100 and 101, within the tolerance.
      const int weightedA = channel(a.argb[i], shift) * alphaA / 255;
      const int weightedB = channel(b.argb[i], shift) * alphaB / 255;
      if (std::abs(weightedA - weightedB) > kTolerance) return false;
    }
  }
  return true;
}

}  // namespace testsupport

// The skin's colours for what is drawn in them outside the skin's own layouts: the program's pages
// (its error and crash pages, as web markup) and the engine layer's own dialog (as a Qt style
// sheet). One place below both, so the two cannot drift apart. Constants and pure functions; any
// thread.
#pragma once

#include <string>
#include <string_view>

namespace skin {

struct Colour {
  unsigned char red, green, blue;
};

// Night blue and gold, the colours of the skin's windows.
inline constexpr Colour kNight{0x10, 0x18, 0x21};      // a page's ground
inline constexpr Colour kDarkGlass{0x0A, 0x10, 0x18};  // panels and fields on it
inline constexpr Colour kShadow{0x08, 0x0D, 0x14};     // the inner edge of a panel
inline constexpr Colour kTitleTop{0x1A, 0x28, 0x36};   // top of a title bar, fading to dark glass
inline constexpr Colour kGold{0xE2, 0xB8, 0x66};       // headings, rims, what has the focus
inline constexpr Colour kDarkGold{0x8A, 0x6A, 0x2E};   // frames
inline constexpr Colour kPaleGold{0xF2, 0xD4, 0x9B};   // an address in a heading
inline constexpr Colour kParchment{0xD8, 0xC9, 0xA3};  // body text
inline constexpr Colour kMist{0xB9, 0xC7, 0xD0};       // small print
inline constexpr Colour kSlate{0x9F, 0xB0, 0xBC};      // notes
inline constexpr Colour kWhite{0xFF, 0xFF, 0xFF};      // text under the pointer

struct Named {
  std::string_view name;
  Colour colour;
};

// The names a style sheet gives the colours in Paint.
inline constexpr Named kNamed[] = {
    {"night", kNight}, {"dark-glass", kDarkGlass}, {"shadow", kShadow},      {"title-top", kTitleTop},
    {"gold", kGold},   {"dark-gold", kDarkGold},   {"pale-gold", kPaleGold}, {"parchment", kParchment},
    {"mist", kMist},   {"slate", kSlate},          {"white", kWhite},
};

// "#rrggbb", which web markup and Qt style sheets both read.
std::string Hex(Colour colour);

// The colour over what lies below, `percent` opaque: "rgba(r,g,b,p%)", which both read as well.
std::string Rgba(Colour colour, int percent);

// `sheet` with each "$name" of kNamed written as Hex and each "$name/percent" as Rgba. Anything
// else after a '$' stays as it is, where a test of the sheet finds it.
std::string Paint(std::string_view sheet);

}  // namespace skin

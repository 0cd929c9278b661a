#pragma once
// The sheet's Japanese face, rendered 1-bit by FreeType, with every glyph
// cached per cell height so that drawing the sheet again renders nothing.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/FontLocator.h"
#include "fonts/Glyph.h"

namespace slide_rule {

// A font height is the cell height: the face's Windows ascent plus descent
// scaled to that many pixels. Heights of 0 or less have no glyphs and no width.
class Typeface {
 public:
  // The face of the file, e.g. SheetFont(). Each program makes the sheet's
  // face once and hands it down, so that its glyphs are rendered once.
  explicit Typeface(FontFile file);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // The file the face was made from.
  const FontFile& File() const { return file_; }
  // The version of the FreeType library that renders it, e.g. "2.12.1".
  std::string FreeTypeVersion() const;

  // Rows from the top of the cell down to the baseline: the scaled ascent.
  int Baseline(int height) const;
  // The em size in pixels whose Windows ascent plus descent is `height`
  // pixels, for renderers that size the face by its em.
  double EmPixels(int height) const;
  // The glyph of one character; FontNotFound when the face lacks it. The
  // reference stays valid for the life of the typeface.
  const Glyph& GlyphOf(int height, char32_t character);

 private:
  struct FreeType;
  Glyph Render(int height, char32_t character);

  FontFile file_;
  std::unique_ptr<FreeType> freeType_;
  int winAscent_ = 0;
  int winDescent_ = 0;
  int unitsPerEm_ = 0;
  int sizedFor_ = 0;  // the height the FreeType face is currently set to
  std::mutex mutex_;
  std::unordered_map<std::uint64_t, Glyph> cache_;
};

// The characters of a UTF-8 text; each byte of a malformed sequence (cut
// short, overlong, a surrogate half, past U+10FFFF) becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace slide_rule

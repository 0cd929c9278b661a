/*
 * Turns characters into runs of set pixels and decodes the UTF-8 text they come from. The
 * constructor opens the face and reads the Windows metrics, whose sum is the divisor in all later
 * scaling. GlyphOf looks a glyph up by height and character and calls Render on a miss, which
 * sizes the shared FreeType face, rasterises into its single glyph slot and copies the result out.
 * One mutex covers lookup and rendering together, because the cache, the face's current size and
 * the slot are shared state.
 */
#include "fonts/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "fonts/FontLocator.h"

namespace slide_rule {

struct Typeface::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes before the library that owns it. Either may still be null, since the constructor
  // can throw after this struct exists.
  ~FreeType() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

void Check(FT_Error error, const char* what) {
  if (error)
    throw std::runtime_error(std::string("FreeType: ") + what + " failed (error " + std::to_string(error) + ")");
}

}  // namespace

Typeface::Typeface(FontFile file) : file_(std::move(file)), freeType_(std::make_unique<FreeType>()) {
  Check(FT_Init_FreeType(&freeType_->library), "initialisation");
  Check(FT_New_Face(freeType_->library, file_.path.c_str(), file_.index, &freeType_->face), "opening the font");
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(freeType_->face, FT_SFNT_OS2));
  // A sum of 0 is refused here because Baseline, EmPixels and Render divide by it.
  if (!os2 || os2->usWinAscent + os2->usWinDescent == 0)
    throw FontNotFound("The font " + file_.path + " has no Windows metrics.");
  winAscent_ = os2->usWinAscent;
  winDescent_ = os2->usWinDescent;
  unitsPerEm_ = freeType_->face->units_per_EM;
}

Typeface::~Typeface() = default;

std::string Typeface::FreeTypeVersion() const {
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(freeType_->library, &major, &minor, &patch);
  return std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
}

int Typeface::Baseline(int height) const {
  if (height <= 0) return 0;
  const long long cell = winAscent_ + winDescent_;
  // Rounds to the nearest row in integers: with ascent 880, descent 120 and height 20 the exact
  // value is 17.6, and (35200 + 1000) / 2000 gives 18.
  return static_cast<int>((2LL * height * winAscent_ + cell) / (2 * cell));
}

double Typeface::EmPixels(int height) const {
  return static_cast<double>(height) * unitsPerEm_ / (winAscent_ + winDescent_);
}

const Glyph& Typeface::GlyphOf(int height, char32_t character) {
  static const Glyph none;
  if (height <= 0) return none;
  // Height in the upper 32 bits and character in the lower, so no two pairs share a key.
  const std::uint64_t key = (static_cast<std::uint64_t>(height) << 32) | character;
  std::lock_guard lock(mutex_);
  auto found = cache_.find(key);
  // Rehashing an unordered_map does not move its elements and nothing erases them, so references
  // handed out earlier survive this insertion. If Render throws, nothing is cached.
  if (found == cache_.end()) found = cache_.emplace(key, Render(height, character)).first;
  return found->second;
}

Glyph Typeface::Render(int height, char32_t character) {
  FT_Face face = freeType_->face;
  const FT_UInt index = FT_Get_Char_Index(face, character);
  if (index == 0) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    throw FontNotFound(std::string("The Japanese font has no glyph for ") + code +
                       "; install the package fonts-ipafont-gothic.");
  }
  // Sizing is skipped while the height repeats; sizedFor_ changes only after success, so a failed
  // sizing is tried again.
  if (sizedFor_ != height) {
    // The em that makes the Windows ascent plus descent exactly `height` pixels, in 26.6.
    const long long cell = winAscent_ + winDescent_;
    // Height 20 with 1000 units per em and a cell of 1000 gives 2561000 / 2000 = 1280, which is 20
    // pixels in 64ths.
    const long long em64 = (2LL * height * face->units_per_EM * 64 + cell) / (2 * cell);
    // At 72 dpi one point is one pixel, so the em passes through unscaled; width 0 means the same
    // as the height.
    Check(FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(em64), 72, 72), "sizing the font");
    sizedFor_ = height;
  }
  Check(FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), "rendering a glyph");
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows > 0)
    throw std::runtime_error("FreeType did not render a 1-bit glyph");

  Glyph glyph;
  // The advance is in 64ths of a pixel, and adding 32 rounds it: 650 becomes 682 >> 6 = 10.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + row * static_cast<unsigned>(pitch);
    // bitmap_top counts upwards from the baseline while y grows downwards, so with a top of 15 the
    // first row is y = -15.
    const auto y = static_cast<std::int16_t>(static_cast<int>(row) - slot->bitmap_top);
    unsigned column = 0;
    while (column < bitmap.width) {
      // The leftmost pixel is the highest bit: column 10 is bit 5 of byte 1.
      auto on = [&](unsigned c) { return (bits[c >> 3] >> (7 - (c & 7))) & 1; };
      if (!on(column)) {
        ++column;
        continue;
      }
      const unsigned start = column;
      while (column < bitmap.width && on(column)) ++column;
      glyph.runs.push_back({y, static_cast<std::int16_t>(slot->bitmap_left + static_cast<int>(start)),
                            static_cast<std::int16_t>(slot->bitmap_left + static_cast<int>(column))});
    }
  }
  if (!glyph.runs.empty()) {
    // Runs are stored row by row from the top, so the first and last give the rows; the columns
    // need the scan below.
    glyph.top = glyph.runs.front().y;
    glyph.bottom = glyph.runs.back().y + 1;
    glyph.left = glyph.runs.front().left;
    glyph.right = glyph.runs.front().right;
    for (const GlyphRun& run : glyph.runs) {
      glyph.left = std::min<int>(glyph.left, run.left);
      glyph.right = std::max<int>(glyph.right, run.right);
    }
  }
  return glyph;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      value = (value << 6) | (next & 0x3F);
    }
    // The shortest form only, and no surrogate halves or values past Unicode:
    // anything else is as malformed as a stray byte.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // The length test comes first through valid. C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach, and is refused.
    valid = valid && value >= kLeast[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    if (valid) {
      characters.push_back(value);
      i += static_cast<std::size_t>(length);
    } else {
      characters.push_back(U'\uFFFD');
      // Only one byte is skipped, so a good character after a broken lead survives: E3 41 42 gives
      // U+FFFD, A, B.
      ++i;
    }
  }
  return characters;
}

}  // namespace slide_rule

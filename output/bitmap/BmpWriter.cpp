/*
 * Lays out a 4-bit bitmap as a BMP file without copying its pixels. BmpPieces builds the headers
 * and colour table in its own array and pairs them with a view of the bitmap's rows. EncodeBmp
 * joins the two pieces in memory, while SaveBmp hands them to ReplaceFile. The bitmap must
 * therefore stay alive and unchanged until the pieces have been used.
 */
#include "output/bitmap/BmpWriter.h"

#include <array>
#include <span>
#include <stdexcept>

#include "files/FileReplacement.h"
#include "raster/Palette.h"

namespace slide_rule {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * kVgaPalette.size();  // 118

// BMP fields are little-endian and not all aligned, so values are stored byte by byte: 118 through
// Put32 becomes 76 00 00 00 in hex.
void Put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}

// The file as two pieces: the headers with the colour table, then the
// bitmap's own 4-bit rows, which are already a BMP pixel array, so nothing is
// copied.
class BmpPieces {
 public:
  explicit BmpPieces(const TBitmap& bitmap) {
    // Checked before anything is written, because the header below declares 4 bits per pixel and
    // 16 colours.
    if (bitmap.PixelFormat() != TPixelFormat::pf4bit)
      throw std::logic_error("BMP files are written from 4-bit bitmaps");
    const std::size_t stride = bitmap.BytesPerLine();
    const auto height = static_cast<std::size_t>(bitmap.Height());
    const std::size_t imageSize = stride * height;
    std::uint8_t* p = header_.data();

    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<std::uint32_t>(kPixelOffset + imageSize));
    Put32(p + 10, kPixelOffset);

    std::uint8_t* info = p + kFileHeaderSize;
    Put32(info + 0, kInfoHeaderSize);
    Put32(info + 4, static_cast<std::uint32_t>(bitmap.Width()));
    Put32(info + 8, static_cast<std::uint32_t>(bitmap.Height()));  // positive: bottom row first
    Put16(info + 12, 1);                                           // planes
    Put16(info + 14, 4);                                           // bits per pixel
    // The compression field before this one stays 0, which means uncompressed rows.
    Put32(info + 20, static_cast<std::uint32_t>(imageSize));
    Put32(info + 32, static_cast<std::uint32_t>(kVgaPalette.size()));  // colours used

    std::uint8_t* table = info + kInfoHeaderSize;
    for (TColor color : kVgaPalette) {
      table[0] = static_cast<std::uint8_t>(BlueOf(color));
      table[1] = static_cast<std::uint8_t>(GreenOf(color));
      table[2] = static_cast<std::uint8_t>(RedOf(color));
      // Entries are blue, green, red and a reserved byte that keeps its initial 0.
      table += 4;
    }

    pieces_ = {header_, bitmap.BmpRows()};
  }

  // The first piece points into this object.
  BmpPieces(const BmpPieces&) = delete;
  BmpPieces& operator=(const BmpPieces&) = delete;

  // The result is a view of pieces_, so it must not outlive this object; both callers keep a named
  // BmpPieces for that reason.
  FilePieces Pieces() const { return pieces_; }

 private:
  std::array<std::uint8_t, kPixelOffset> header_{};  // fields not set are 0
  std::array<std::span<const std::uint8_t>, 2> pieces_;
};

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap) {
  const BmpPieces bmp(bitmap);
  std::vector<std::uint8_t> file;
  std::size_t size = 0;
  // The sizes are summed first so that the vector allocates once.
  for (const auto& piece : bmp.Pieces()) size += piece.size();
  file.reserve(size);
  for (const auto& piece : bmp.Pieces()) file.insert(file.end(), piece.begin(), piece.end());
  return file;
}

void SaveBmp(const TBitmap& bitmap, const std::filesystem::path& path) {
  const BmpPieces bmp(bitmap);
  ReplaceFile(path, bmp.Pieces());
}

}  // namespace slide_rule

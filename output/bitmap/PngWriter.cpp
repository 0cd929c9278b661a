#include "output/bitmap/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "files/FileReplacement.h"
#include "raster/Palette.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

// libpng reports an error by longjmp to the setjmp in WriteImage, after
// Fail has kept its message; nothing with a destructor lives in between.
struct PngError {
  char message[256] = "";
};

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(error->message, sizeof error->message, "%s", message);
  png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");
}

void Flush(png_structp) {}

// The libpng write structures, destroyed however the encoding ends.
class PngWriteStruct {
 public:
  explicit PngWriteStruct(PngError& error) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, Fail, Warn);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (info_ == nullptr) {
      png_destroy_write_struct(&png_, nullptr);
      throw std::runtime_error("libpng could not start");
    }
  }
  ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }
  PngWriteStruct(const PngWriteStruct&) = delete;
  PngWriteStruct& operator=(const PngWriteStruct&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

void PutRgb(png_byte* pixel, TColor color) {
  pixel[0] = static_cast<png_byte>(RedOf(color));
  pixel[1] = static_cast<png_byte>(GreenOf(color));
  pixel[2] = static_cast<png_byte>(BlueOf(color));
}

// Row y as 8-bit RGB, read straight from the stored row: a page-sized sheet
// has tens of millions of pixels.
void RgbRow(const TBitmap& bitmap, int y, png_byte* rgb) {
  const auto width = static_cast<std::size_t>(bitmap.Width());
  if (bitmap.PixelFormat() == TPixelFormat::pf4bit) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    for (std::size_t x = 0; x < width; ++x) PutRgb(rgb + 3 * x, kVgaPalette[FourBitIndexAt(row, x)]);
    return;
  }
  const std::uint32_t* row = bitmap.DeviceScanLine(y);
  for (std::size_t x = 0; x < width; ++x) PutRgb(rgb + 3 * x, ColorOfDeviceInk(row[x]));
}

// Returns false when libpng failed; the error holds its message.
bool WriteImage(png_structp png, png_infop info, const TBitmap& bitmap, png_uint_32 pixelsPerMetre, png_byte* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (pixelsPerMetre != 0) png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Rows of line art are long runs of one colour: run-length matching packs
  // them nearly as tightly as a full search, in a third of the time.
  png_set_compression_level(png, 6);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (int y = 0; y < bitmap.Height(); ++y) {
    RgbRow(bitmap, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& bitmap, std::optional<int> pixelsPerInch) {
  std::vector<std::uint8_t> file;
  std::vector<png_byte> row(3 * static_cast<std::size_t>(bitmap.Width()));
  PngError error;
  PngWriteStruct writer(error);
  png_set_write_fn(writer.png(), &file, Append, Flush);
  const png_uint_32 perMetre = pixelsPerInch ? static_cast<png_uint_32>(PixelsPerMetre(*pixelsPerInch)) : 0;
  if (!WriteImage(writer.png(), writer.info(), bitmap, perMetre, row.data()))
    throw std::runtime_error(std::string("libpng: ") + error.message);
  return file;
}

void SavePng(const TBitmap& bitmap, const std::filesystem::path& path) { ReplaceFile(path, EncodePng(bitmap)); }

}  // namespace slide_rule

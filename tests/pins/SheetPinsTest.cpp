// Every pixel of the whole sheet, pinned by a hash per width and pixel format:
// a change of a pen rule, a glyph's place or the export's clearing shows here
// even when every smaller test still passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "output/bitmap/BitmapExport.h"
#include "output/bitmap/PngWriter.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

enum class Kind { kExport, kPreview };

struct Pin {
  const char* name;
  Kind kind;
  int width;
  int pixelsPerInch;
};

std::ostream& operator<<(std::ostream& out, const Pin& pin) { return out << pin.name; }

// 64-bit FNV-1a, a stable function of the bytes on every platform.
class Fnv1a {
 public:
  void Add(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001B3u;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

std::string Hex(std::uint64_t value) {
  std::ostringstream out;
  out << std::hex;
  out.width(16);
  out.fill('0');
  out << value;
  return out.str();
}

// The table file: one line "name hash" per pin.
std::map<std::string, std::string> ReadTable() {
  std::map<std::string, std::string> table;
  std::ifstream in(SLIDE_RULE_PIN_TABLE);
  std::string name;
  std::string hash;
  while (in >> name >> hash) table[name] = hash;
  return table;
}

void WriteTable(const std::map<std::string, std::string>& table) {
  std::ofstream out(SLIDE_RULE_PIN_TABLE);
  for (const auto& [name, hash] : table) out << name << ' ' << hash << '\n';
}

const char* RegenerationFolder() { return std::getenv("SLIDE_RULE_REGENERATE_PINS"); }

// The preview as the window draws it: white, then the sheet, on a bitmap of
// the device format.
std::string PreviewHash(const Pin& pin, const std::filesystem::path* pictures) {
  TBitmap bitmap;
  bitmap.SetWidth(pin.width);
  bitmap.SetHeight(SheetHeightFor(pin.width));
  BitmapCanvas canvas(bitmap, pin.pixelsPerInch, testing::SheetFace());
  canvas.SetBrushColor(clWhite);
  canvas.FillRect(0, 0, pin.width + 1, bitmap.Height() + 1);
  DrawSlideRule(canvas, pin.width, false);
  Fnv1a hash;
  for (int y = 0; y < bitmap.Height(); ++y) {
    hash.Add(bitmap.ScanLine(y), static_cast<std::size_t>(bitmap.Width()) * 4);
  }
  if (pictures != nullptr) SavePng(bitmap, *pictures / (std::string(pin.name) + ".png"));
  return Hex(hash.Value());
}

// The export's own files, all four written in one run as the program does.
class SheetPinTest : public ::testing::TestWithParam<Pin> {
 protected:
  static void SetUpTestSuite() {
    exported_ = new TempDirectory;
    ExportSlideRuleBitmaps(exported_->path(), testing::SheetFace());
  }
  static void TearDownTestSuite() {
    delete exported_;
    exported_ = nullptr;
  }

  // The pixel rows of the file as stored (bottom-up, padded), after its header.
  static std::string ExportHash(const Pin& pin, const std::filesystem::path* pictures) {
    for (const BitmapFile& file : kBitmapFiles) {
      if (file.width != pin.width) continue;
      const std::filesystem::path path = exported_->path() / file.name;
      const std::vector<std::uint8_t> bytes = ReadBytes(path);
      constexpr std::size_t kHeader = 14 + 40 + 16 * 4;
      if (bytes.size() <= kHeader) break;
      Fnv1a hash;
      hash.Add(bytes.data() + kHeader, bytes.size() - kHeader);
      if (pictures != nullptr) {
        std::filesystem::copy_file(path, *pictures / (std::string(pin.name) + ".bmp"),
                                   std::filesystem::copy_options::overwrite_existing);
      }
      return Hex(hash.Value());
    }
    return "no-file";
  }

  static TempDirectory* exported_;
};

TempDirectory* SheetPinTest::exported_ = nullptr;

TEST_P(SheetPinTest, PixelsAreUnchanged) {
  const Pin& pin = GetParam();
  const char* folder = RegenerationFolder();
  std::filesystem::path pictures;
  if (folder != nullptr) {
    pictures = folder;
    std::filesystem::create_directories(pictures);
  }
  const std::filesystem::path* out = folder != nullptr ? &pictures : nullptr;
  const std::string hash = pin.kind == Kind::kExport ? ExportHash(pin, out) : PreviewHash(pin, out);

  std::map<std::string, std::string> table = ReadTable();
  if (folder != nullptr) {
    table[pin.name] = hash;
    WriteTable(table);
    GTEST_SKIP() << "pin rewritten: " << hash;
  }
  ASSERT_TRUE(table.count(pin.name)) << "no pin in " SLIDE_RULE_PIN_TABLE;
  EXPECT_EQ(hash, table[pin.name]);
}

// The four export widths (4-bit, through the export itself), previews from a
// 39-pixel sliver to a full-HD window at the default screen resolution, and
// two previews at other resolutions, whose text sizes differ.
INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetPinTest,
    ::testing::Values(Pin{"Export1536", Kind::kExport, 1536, 96}, Pin{"Export1843", Kind::kExport, 1843, 96},
                      Pin{"Export3072", Kind::kExport, 3072, 96}, Pin{"Export3686", Kind::kExport, 3686, 96},
                      Pin{"Preview39", Kind::kPreview, 39, 96}, Pin{"Preview100", Kind::kPreview, 100, 96},
                      Pin{"Preview648", Kind::kPreview, 648, 96}, Pin{"Preview700", Kind::kPreview, 700, 96},
                      Pin{"Preview1111", Kind::kPreview, 1111, 96}, Pin{"Preview1920", Kind::kPreview, 1920, 96},
                      Pin{"Preview1920At144dpi", Kind::kPreview, 1920, 144},
                      Pin{"Preview4000At120dpi", Kind::kPreview, 4000, 120}),
    RowName());

}  // namespace
}  // namespace slide_rule

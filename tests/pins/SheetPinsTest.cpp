// Every pixel of the whole sheet, pinned by a hash per width and pixel format:
// a change of a pen rule, a glyph's place or the export's clearing shows here
// even when every smaller test still passes.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// The table file: one line "name hash" per pin, and the face the pins were
// drawn with: the SHA-256 of its font file ("font") and the version of the
// FreeType that rendered it ("freetype"). A Debian update of either may move
// glyphs; the record tells that apart from a change of the drawing.
using PinTable = std::map<std::string, std::string>;
constexpr const char* kFontKey = "font";
constexpr const char* kFreeTypeKey = "freetype";

PinTable ReadTable(const std::filesystem::path& path) {
  PinTable table;
  std::ifstream in(path);
  std::string name;
  std::string value;
  while (in >> name >> value) table[name] = value;
  return table;
}

void WriteTable(const std::filesystem::path& path, const PinTable& table) {
  std::ofstream out(path);
  for (const auto& [name, value] : table) out << name << ' ' << value << '\n';
}

struct FontRecord {
  std::string fileSha256;
  std::string freeType;
};

FontRecord RecordedFont(const PinTable& table) {
  const auto value = [&table](const char* key) {
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
  };
  return {value(kFontKey), value(kFreeTypeKey)};
}

void RecordFont(PinTable& table, const FontRecord& font) {
  table[kFontKey] = font.fileSha256;
  table[kFreeTypeKey] = font.freeType;
}

// The sheet's face on this system, found through Fontconfig as the program finds it.
const FontRecord& ThisSystemsFont() {
  static const FontRecord font = [] {
    QFile file(QString::fromStdString(testing::SheetFace().File().path));
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !sha256.addData(&file)) return FontRecord{"unreadable", ""};
    return FontRecord{sha256.result().toHex().toStdString(), testing::SheetFace().FreeTypeVersion()};
  }();
  return font;
}

std::string Shown(const std::string& value) { return value.empty() ? "none recorded" : value; }

// Why a pin fails, or nothing when it holds: a face other than the recorded
// one comes first, with the old and the new, since its glyphs may account for
// any difference of the pixels.
std::string PinFailure(const PinTable& table, const std::string& pin, const std::string& hash, const FontRecord& now) {
  const FontRecord recorded = RecordedFont(table);
  if (recorded.fileSha256 != now.fileSha256 || recorded.freeType != now.freeType) {
    return "font changed: the pins were drawn with font file SHA-256 " + Shown(recorded.fileSha256) + " and FreeType " +
           Shown(recorded.freeType) + ", this system has " + now.fileSha256 + " (" + testing::SheetFace().File().path +
           ") and FreeType " + now.freeType +
           "; look at the pictures SLIDE_RULE_REGENERATE_PINS=<folder> writes, which also rewrites the table";
  }
  const auto found = table.find(pin);
  if (found == table.end()) return "no pin " + pin + " in " SLIDE_RULE_PIN_TABLE;
  if (found->second != hash) return "pixels changed: " + pin + " is " + hash + ", pinned " + found->second;
  return {};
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

  PinTable table = ReadTable(SLIDE_RULE_PIN_TABLE);
  if (folder != nullptr) {
    table[pin.name] = hash;
    RecordFont(table, ThisSystemsFont());
    WriteTable(SLIDE_RULE_PIN_TABLE, table);
    GTEST_SKIP() << "pin rewritten: " << hash;
  }
  const std::string failure = PinFailure(table, pin.name, hash, ThisSystemsFont());
  EXPECT_TRUE(failure.empty()) << failure;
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

struct PinCase {
  const char* name;
  FontRecord recorded;
  FontRecord now;
  std::string hash;                // of the pixels drawn now; the table pins "Export1536" at "0123"
  std::string starts;              // the failure's start, or "" for none
  std::vector<std::string> names;  // what the failure must name besides
};

std::ostream& operator<<(std::ostream& out, const PinCase& row) { return out << row.name; }

const FontRecord kRecorded{"aaaa", "2.12.1"};

const PinCase kPinCases[] = {
    {"Holds", kRecorded, kRecorded, "0123", "", {}},
    {"PixelsChanged", kRecorded, kRecorded, "4567", "pixels changed: Export1536 is 4567, pinned 0123", {}},
    {"FontFileChanged", kRecorded, {"bbbb", "2.12.1"}, "4567", "font changed: ", {"aaaa", "bbbb"}},
    // The record is checked even where the pixels happen to agree.
    {"FontFileChangedPixelsNot", kRecorded, {"bbbb", "2.12.1"}, "0123", "font changed: ", {"aaaa", "bbbb"}},
    {"FreeTypeChanged", kRecorded, {"aaaa", "2.13.2"}, "4567", "font changed: ", {"2.12.1", "2.13.2"}},
    {"NoFontRecorded", {}, kRecorded, "0123", "font changed: ", {"none recorded", "aaaa", "2.12.1"}},
};

class PinFailureTest : public ::testing::TestWithParam<PinCase> {};

// The table is written and read back as the pin test does, with the font
// record of the row.
TEST_P(PinFailureTest, NamesAChangedFontBeforeThePixels) {
  const PinCase& row = GetParam();
  const TempDirectory folder;
  PinTable written{{"Export1536", "0123"}, {"Preview39", "89ab"}};
  if (!row.recorded.fileSha256.empty()) RecordFont(written, row.recorded);
  WriteTable(folder.path() / "pins.txt", written);
  const PinTable table = ReadTable(folder.path() / "pins.txt");
  ASSERT_EQ(table, written);

  const std::string failure = PinFailure(table, "Export1536", row.hash, row.now);
  if (row.starts.empty()) {
    EXPECT_EQ(failure, "");
    return;
  }
  EXPECT_EQ(failure.substr(0, row.starts.size()), row.starts) << failure;
  for (const std::string& name : row.names) EXPECT_NE(failure.find(name), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Rows, PinFailureTest, ::testing::ValuesIn(kPinCases), RowName());

}  // namespace
}  // namespace slide_rule

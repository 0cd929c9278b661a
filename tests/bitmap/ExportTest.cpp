#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "output/bitmap/BitmapExport.h"
#include "output/bitmap/BmpWriter.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/bitmap/ExportedFiles.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

const std::vector<std::string> kFileNames = {"slide_rule300.bmp", "slide_rule360.bmp", "slide_rule600.bmp",
                                             "slide_rule720.bmp"};

// The sheet drawn once on a bitmap of its own, as the file should hold it.
std::vector<std::uint8_t> FreshDrawing(int width) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetWidth(width);
  bitmap.SetHeight(SheetHeightFor(width));
  BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, testing::SheetFace());
  DrawSlideRule(canvas, width, false);
  return EncodeBmp(bitmap);
}

// One export into a folder shared by the cases of a suite.
class ExportFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDirectory>();
    ExportSlideRuleBitmaps(dir_->path(), testing::SheetFace());
  }
  static void TearDownTestSuite() { dir_.reset(); }
  static const TempDirectory& Dir() { return *dir_; }

 private:
  static inline std::unique_ptr<TempDirectory> dir_;
};

TEST_F(ExportFolder, HoldsTheFourFilesAndNothingElse) { EXPECT_EQ(Dir().Names(), kFileNames); }

class ExportedFiles : public ExportFolder, public ::testing::WithParamInterface<ExportedBmp> {};

// Each file is exactly the drawing of its width on white: nothing of the
// previous, smaller drawing survives the reuse of the one bitmap, every pixel
// is one of the sheet's colours and the row padding is zero.
TEST_P(ExportedFiles, HoldTheDrawingOfTheirWidth) {
  const ExportedBmp& c = GetParam();
  const std::vector<std::uint8_t> file = ReadBytes(Dir().path() / (std::string(c.name) + ".bmp"));
  ASSERT_EQ(file.size(), c.size);
  const auto height = static_cast<std::size_t>(c.height);
  ASSERT_EQ(file.size(), 118 + height * c.stride);
  EXPECT_TRUE(file == FreshDrawing(c.width));

  const std::set<std::size_t> sheetColours = {0, 1, 2, 7, 9, 12, 15};
  const auto width = static_cast<std::size_t>(c.width);
  std::array<std::size_t, 16> counts{};
  for (std::size_t row = 0; row < height; ++row) {
    const std::uint8_t* bytes = file.data() + 118 + row * c.stride;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t byte = bytes[x / 2];
      ++counts[(x & 1) ? byte & 0x0F : byte >> 4];
    }
    if (width & 1) {
      ASSERT_EQ(bytes[width / 2] & 0x0F, 0);
    }
    for (std::size_t pad = (width + 1) / 2; pad < c.stride; ++pad) ASSERT_EQ(bytes[pad], 0);
  }
  for (std::size_t index = 0; index < counts.size(); ++index) {
    if (sheetColours.count(index)) {
      EXPECT_GT(counts[index], 0u) << index;
    } else {
      EXPECT_EQ(counts[index], 0u) << index;
    }
  }
  // Corners lie outside the artwork: white. The first row stored is the bottom one.
  EXPECT_EQ(file[118] >> 4, 15);
  EXPECT_EQ(file[file.size() - c.stride] >> 4, 15);
}

INSTANTIATE_TEST_SUITE_P(Files, ExportedFiles, ::testing::ValuesIn(kExportedBmps), RowName());

// Earlier files under the four names, even a link to a device that fails
// every write, are replaced by complete files.
TEST(ExportTest, ReplacesExistingFiles) {
  TempDirectory dir;
  for (const std::string& name : kFileNames) WriteText(dir.path() / name, "old");
  std::filesystem::remove(dir.path() / "slide_rule600.bmp");
  std::filesystem::create_symlink("/dev/full", dir.path() / "slide_rule600.bmp");
  ExportSlideRuleBitmaps(dir.path(), testing::SheetFace());
  EXPECT_EQ(dir.Names(), kFileNames);
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "slide_rule600.bmp"));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "slide_rule600.bmp"), 3161206u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "slide_rule720.bmp"), 4552954u);
}

TEST(ExportTest, UnwritableDirectoryStopsAtTheFirstFile) {
  TempDirectory dir;
  const auto notADirectory = dir.path() / "plain";
  WriteText(notADirectory, "");
  try {
    ExportSlideRuleBitmaps(notADirectory, testing::SheetFace());
    FAIL() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.what(), "ファイル " + (notADirectory / "slide_rule300.bmp").string() + " を作成できません");
  }
}

// A write that falls short ends the export: the files before it stay
// complete, the one that failed keeps its earlier content, later ones are
// not written, and no partial file is left anywhere.
TEST(ExportTest, ShortWriteLeavesNothingTruncated) {
  TempDirectory dir;
  WriteText(dir.path() / "slide_rule360.bmp", "old");
  {
    FileSizeLimit limit(1000000);  // above the first file, below the second
    EXPECT_THROW(ExportSlideRuleBitmaps(dir.path(), testing::SheetFace()), EWriteError);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>({"slide_rule300.bmp", "slide_rule360.bmp"}));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "slide_rule300.bmp"), 790390u);
  EXPECT_EQ(ReadBytes(dir.path() / "slide_rule360.bmp"), std::vector<std::uint8_t>({'o', 'l', 'd'}));
}

// What may not be replaced ends the export there: the files before it stay
// complete, the thing under the name stays as it was, later files are not written.
TEST(ExportTest, RefusedFinalNameEndsTheExport) {
  TempDirectory dir;
  const auto fifo = dir.path() / "slide_rule600.bmp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  try {
    ExportSlideRuleBitmaps(dir.path(), testing::SheetFace());
    FAIL() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.what(), "ファイル " + fifo.string() + " を作成できません");
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>({"slide_rule300.bmp", "slide_rule360.bmp", "slide_rule600.bmp"}));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "slide_rule300.bmp"), 790390u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "slide_rule360.bmp"), 1140334u);
  EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace slide_rule

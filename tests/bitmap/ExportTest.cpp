#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <set>

#include "drawing/SheetProportion.h"
#include "raster/Bitmap.h"
#include "output/bitmap/BitmapExport.h"
#include "output/bitmap/BmpWriter.h"
#include "raster/BitmapCanvas.h"
#include "fonts/Typeface.h"
#include "drawing/SlideRule.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

std::vector<std::string> FileNames() {
  std::vector<std::string> names;
  for (const BitmapFile& file : kBitmapFiles) names.push_back(file.name);
  return names;
}

// The sheet drawn once on a bitmap of its own, as the file should hold it.
std::vector<std::uint8_t> FreshDrawing(int width) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetWidth(width);
  bitmap.SetHeight(SheetHeightFor(width));
  BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, Typeface::Sheet());
  DrawSlideRule(canvas, width, false);
  return EncodeBmp(bitmap);
}

// The four files, each exactly the drawing of its width on white: nothing of
// the previous, smaller drawing survives the reuse of the one bitmap, every
// pixel is one of the sheet's colours and the row padding is zero.
TEST(ExportTest, WritesTheFourDrawings) {
  TempDirectory dir;
  ExportSlideRuleBitmaps(dir.path());
  EXPECT_EQ(dir.Names(), FileNames());

  const std::set<int> sheetColours = {0, 1, 2, 7, 9, 12, 15};
  const std::size_t sizes[] = {790390, 1140334, 3161206, 4552954};
  for (std::size_t i = 0; i < kBitmapFiles.size(); ++i) {
    const int width = kBitmapFiles[i].width;
    SCOPED_TRACE(width);
    const std::vector<std::uint8_t> file = ReadBytes(dir.path() / kBitmapFiles[i].name);
    ASSERT_EQ(file.size(), sizes[i]);
    EXPECT_TRUE(file == FreshDrawing(width));

    const std::size_t stride = (static_cast<std::size_t>(width) * 4 + 31) / 32 * 4;
    std::array<std::size_t, 16> counts{};
    for (std::size_t row = 0; row < static_cast<std::size_t>(SheetHeightFor(width)); ++row) {
      const std::uint8_t* bytes = file.data() + 118 + row * stride;
      for (int x = 0; x < width; ++x) {
        const std::uint8_t byte = bytes[x / 2];
        ++counts[(x & 1) ? byte & 0x0F : byte >> 4];
      }
      if (width & 1) {
        ASSERT_EQ(bytes[width / 2] & 0x0F, 0);
      }
      for (std::size_t pad = (static_cast<std::size_t>(width) + 1) / 2; pad < stride; ++pad) ASSERT_EQ(bytes[pad], 0);
    }
    for (int index = 0; index < 16; ++index) {
      if (sheetColours.count(index)) {
        EXPECT_GT(counts[static_cast<std::size_t>(index)], 0u) << index;
      } else {
        EXPECT_EQ(counts[static_cast<std::size_t>(index)], 0u) << index;
      }
    }
    // Corners lie outside the artwork: white. The first row stored is the bottom one.
    EXPECT_EQ(file[118] >> 4, 15);
    EXPECT_EQ(file[file.size() - stride] >> 4, 15);
  }
}

// Earlier files under the four names, even a link to a device that fails
// every write, are replaced by complete files.
TEST(ExportTest, ReplacesExistingFiles) {
  TempDirectory dir;
  for (const std::string& name : FileNames()) WriteText(dir.path() / name, "old");
  std::filesystem::remove(dir.path() / "slide_rule600.bmp");
  std::filesystem::create_symlink("/dev/full", dir.path() / "slide_rule600.bmp");
  ExportSlideRuleBitmaps(dir.path());
  EXPECT_EQ(dir.Names(), FileNames());
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "slide_rule600.bmp"));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "slide_rule600.bmp"), 3161206u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "slide_rule720.bmp"), 4552954u);
}

TEST(ExportTest, UnwritableDirectoryStopsAtTheFirstFile) {
  TempDirectory dir;
  const auto notADirectory = dir.path() / "plain";
  WriteText(notADirectory, "");
  try {
    ExportSlideRuleBitmaps(notADirectory);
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
    EXPECT_THROW(ExportSlideRuleBitmaps(dir.path()), EWriteError);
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
    ExportSlideRuleBitmaps(dir.path());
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

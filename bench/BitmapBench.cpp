// The bitmap export of the four files, and for comparison the writing of the
// same four files' bytes alone, all into a private directory in memory
// (tmpfs), so that the figures compare the export's own work with the
// copying of the bytes rather than with a disk.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "files/FileReplacement.h"
#include "output/bitmap/BitmapExport.h"
#include "output/bitmap/BmpWriter.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

// /dev/shm where it is a tmpfs; otherwise the temporary directory, and every
// figure says so in its label.
class BenchDirectory : public TempDirectory {
 public:
  BenchDirectory() : TempDirectory(Parent()) {}
  static const std::string& Label() {
    static const std::string label = InMemory() ? "tmpfs" : "not tmpfs: " + Parent().string();
    return label;
  }

 private:
  static bool InMemory() {
    struct statfs status {};
    return statfs(kShared, &status) == 0 && status.f_type == TMPFS_MAGIC;
  }
  static std::filesystem::path Parent() { return InMemory() ? kShared : std::filesystem::temp_directory_path(); }
  static constexpr const char* kShared = "/dev/shm";
};

// The files' bytes, as the export writes them.
std::vector<std::vector<std::uint8_t>> ExportedBytes() {
  BenchDirectory dir;
  ExportSlideRuleBitmaps(dir.path(), testing::SheetFace());
  std::vector<std::vector<std::uint8_t>> files;
  for (const BitmapFile& file : kBitmapFiles) {
    const auto path = dir.path() / file.name;
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0 || read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("cannot read back " + path.string());
    close(fd);
    files.push_back(std::move(bytes));
  }
  return files;
}

void BM_ExportFourFiles(benchmark::State& state) {
  BenchDirectory dir;
  ExportSlideRuleBitmaps(dir.path(), testing::SheetFace());  // the glyphs are rendered once per process
  for (auto _ : state) ExportSlideRuleBitmaps(dir.path(), testing::SheetFace());
  state.SetLabel(BenchDirectory::Label());
}
BENCHMARK(BM_ExportFourFiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Plain create-or-truncate and write of the same bytes.
void BM_WriteFourFilesBytesAlone(benchmark::State& state) {
  const auto files = ExportedBytes();
  BenchDirectory dir;
  for (auto _ : state) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const auto path = dir.path() / kBitmapFiles[i].name;
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0 || write(fd, files[i].data(), files[i].size()) != static_cast<ssize_t>(files[i].size()))
        state.SkipWithError("write failed");
      close(fd);
    }
  }
  state.SetLabel(BenchDirectory::Label());
}
BENCHMARK(BM_WriteFourFilesBytesAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same bytes through the export's temporary-file-and-rename writing.
void BM_ReplaceFourFilesBytesAlone(benchmark::State& state) {
  const auto files = ExportedBytes();
  BenchDirectory dir;
  for (auto _ : state) {
    for (std::size_t i = 0; i < files.size(); ++i) ReplaceFile(dir.path() / kBitmapFiles[i].name, files[i]);
  }
  state.SetLabel(BenchDirectory::Label());
}
BENCHMARK(BM_ReplaceFourFilesBytesAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The drawing and encoding alone, without any file.
void BM_DrawAndEncodeFourBitmaps(benchmark::State& state) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  for (auto _ : state) {
    for (const BitmapFile& file : kBitmapFiles) {
      bitmap.Reset(file.width, SheetHeightFor(file.width), clWhite);
      BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, testing::SheetFace());
      DrawSlideRule(canvas, file.width, false);
      benchmark::DoNotOptimize(EncodeBmp(bitmap));
    }
  }
}
BENCHMARK(BM_DrawAndEncodeFourBitmaps)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace slide_rule

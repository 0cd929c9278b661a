// The three formats of slide-rule-sheet read back with the tools a user
// would open them with: ghostscript and poppler for the PDF, libxml2 and
// librsvg for the SVG, an image reader for the PNG.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>

#include "output/sheet/SheetDrawing.h"
#include "output/sheet/SheetFile.h"
#include "output/sheet/SheetSvg.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/printing/PageComparison.h"
#include "tests/sheet/SheetCommand.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

SheetLayout LayoutOf(const std::string& paper, int dpi, double margin) {
  SheetOptions options;
  options.paper = paper;
  options.dpi = dpi;
  options.marginMm = margin;
  return LayoutFor(options);
}

// The sheet taken apart for the layers on a white 4-bit bitmap: the pixels
// of every line, the texts' cells cleared and their letters left out.
SheetLayers LayersRaster(const SheetLayout& layout, TBitmap& bitmap) {
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.Reset(layout.width, layout.height, clWhite);
  BitmapCanvas raster(bitmap, layout.dpi, testing::SheetFace());
  return DrawSheetLayers(raster, layout);
}

// The sheet as the raster canvas draws it, and the cells of its texts,
// where another renderer's letters may fall on other pixels.
struct SheetRaster {
  explicit SheetRaster(const SheetLayout& layout)
      : textCell(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height), false) {
    DrawSheetBitmap(bitmap, layout, testing::SheetFace());
    for (const SheetText& text : LayersRaster(layout, scratch).texts) {
      for (int y = text.y; y < text.y + text.cellHeight; ++y)
        for (int x = text.x; x < text.x + text.width; ++x) textCell[Index(x, y)] = true;
    }
  }

  bool InTextCell(int x, int y) const { return textCell[Index(x, y)]; }

  TBitmap bitmap;
  TBitmap scratch;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width()) + static_cast<std::size_t>(x);
  }

  std::vector<bool> textCell;
};

struct Comparison {
  long long compared = 0;
  long long inkCompared = 0;  // of them, not white in the raster
  long long differing = 0;
  std::string first;  // where the first few differ
};

// The page's pixels against the raster sheet placed at (left, top): equal
// within `tolerance` per channel, white outside the sheet; text cells are
// skipped.
Comparison ComparePage(const QImage& page, int left, int top, const SheetRaster& sheet, int tolerance) {
  Comparison result;
  for (int y = 0; y < page.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width(); ++x) {
      const int sx = x - left, sy = y - top;
      const bool inside = sx >= 0 && sy >= 0 && sx < sheet.bitmap.Width() && sy < sheet.bitmap.Height();
      if (inside && sheet.InTextCell(sx, sy)) continue;
      const TColor expected = inside ? sheet.bitmap.Pixel(sx, sy) : clWhite;
      const QRgb actual = row[x];
      ++result.compared;
      if (expected != clWhite) ++result.inkCompared;
      if (std::abs(qRed(actual) - RedOf(expected)) <= tolerance &&
          std::abs(qGreen(actual) - GreenOf(expected)) <= tolerance &&
          std::abs(qBlue(actual) - BlueOf(expected)) <= tolerance) {
        continue;
      }
      if (++result.differing <= 5) result.first += " (" + std::to_string(sx) + "," + std::to_string(sy) + ")";
    }
  }
  return result;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string InfoField(const std::string& pdfinfo, const std::string& key) {
  const auto at = pdfinfo.find(key + ":");
  if (at == std::string::npos) return {};
  const auto value = pdfinfo.find_first_not_of(' ', at + key.size() + 1);
  return pdfinfo.substr(value, pdfinfo.find('\n', value) - value);
}

// ---- PDF ----

struct PdfPaper {
  const char* paper;
  int dpi;
};

// The PDF of one paper at one resolution, written by the command.
struct WrittenPdf {
  explicit WrittenPdf(const PdfPaper& row) : layout(LayoutOf(row.paper, row.dpi, 5)) {
    const std::string arguments = std::string("--paper ") + row.paper + " --dpi " + std::to_string(row.dpi) + " s.pdf";
    written = RunSheetCommand(dir.path(), arguments).Exited(0);
    info = RunTool({"pdfinfo", Pdf()}).out;
    const std::string size = InfoField(info, "Page size");
    std::istringstream(size) >> pageWidthPt;
    if (size.find('x') != std::string::npos) std::istringstream(size.substr(size.find('x') + 1)) >> pageHeightPt;
  }
  std::filesystem::path Pdf() const { return dir.path() / "s.pdf"; }

  TempDirectory dir;
  SheetLayout layout;
  bool written = false;
  std::string info;
  double pageWidthPt = 0;
  double pageHeightPt = 0;
};

std::string PaperName(const PdfPaper& row) { return std::string(row.paper) + "At" + std::to_string(row.dpi); }

// Pages in pixels: A4 at 300 dpi 3508.33 x 2479.17, A5 at 500 dpi 4131.94 x
// 2916.67 and 150 x 100 mm (425 x 283 pt) at 250 dpi 1475.69 x 982.64, all
// fractional along both sides; A4 at 180 dpi 2105 x 1487.5, the grids from
// the top and the bottom half a pixel apart; Letter at 300 dpi whole.
const PdfPaper kPdfPapers[] = {{"A4", 300}, {"A5", 500}, {"Letter", 300}, {"A4", 180}, {"150x100mm", 250}};

class SheetPdfTest : public ::testing::TestWithParam<PdfPaper> {};

TEST_P(SheetPdfTest, OneLandscapePageOfThePaper) {
  const WrittenPdf pdf(GetParam());
  ASSERT_TRUE(pdf.written);
  EXPECT_EQ(InfoField(pdf.info, "Pages"), "1");
  EXPECT_EQ(InfoField(pdf.info, "Title"), "Vorodi 2000");
  EXPECT_GT(pdf.pageWidthPt, pdf.pageHeightPt) << pdf.info;
  EXPECT_NE(InfoField(pdf.info, "Page size").find(std::string("(") + GetParam().paper + ")"), std::string::npos)
      << pdf.info;
  EXPECT_EQ(InfoField(pdf.info, "Page rot"), "0");
}

INSTANTIATE_TEST_SUITE_P(Papers, SheetPdfTest, ::testing::Values(PdfPaper{"A4", 300}, PdfPaper{"A5", 500}),
                         [](const ::testing::TestParamInfo<PdfPaper>& row) { return PaperName(row.param); });

// The smallest rectangle of the sheet's pixels that are not white.
QRect InkExtent(const TBitmap& bitmap) {
  QRect extent;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) != clWhite) extent |= QRect(x, y, 1, 1);
  return extent;
}

class SheetPdfPixelsTest : public ::testing::TestWithParam<std::tuple<PdfPaper, PageRenderer>> {};

// Every pixel outside the text cells is the raster canvas's, the slanted
// lines' too (the flap's sides, the slide's corner, the index triangles),
// whichever edge of the page the renderer counts its pixels from; one row
// off, and nearly every line differs.
TEST_P(SheetPdfPixelsTest, RendererDrawsTheRasterSheet) {
  const auto& [paper, renderer] = GetParam();
  const WrittenPdf pdf(paper);
  ASSERT_TRUE(pdf.written);
  const QImage page = RenderPage(pdf.Pdf(), renderer, paper.dpi);
  ASSERT_FALSE(page.isNull());
  const SheetRaster sheet(pdf.layout);
  const QRect drawn = DrawnExtent(page);
  const QRect ink = InkExtent(sheet.bitmap);
  ASSERT_EQ(drawn.size(), ink.size()) << "drawn " << drawn.width() << " x " << drawn.height() << ", the sheet's ink "
                                      << ink.width() << " x " << ink.height();
  const QPoint origin = drawn.topLeft() - ink.topLeft();

  // poppler counts the rows from the page's top edge, ghostscript from its
  // bottom edge, the page's height rounded to whole rows; both count the
  // columns from the left edge. The sheet lies within a pixel of its place.
  const double pageRows = pdf.pageHeightPt * paper.dpi / 72;
  const double top = renderer == PageRenderer::kPoppler ? pdf.layout.top : pdf.layout.top + page.height() - pageRows;
  EXPECT_EQ(origin.x(), pdf.layout.left);
  EXPECT_LT(std::abs(origin.y() - top), 1.0) << origin.y() << " for " << top;

  const Comparison same = ComparePage(page, origin.x(), origin.y(), sheet, 0);
  EXPECT_GT(same.inkCompared, 50000);
  EXPECT_EQ(same.differing, 0) << "first at" << same.first;
  EXPECT_GT(ComparePage(page, origin.x(), origin.y() + 1, sheet, 0).differing, same.inkCompared / 4);
}

INSTANTIATE_TEST_SUITE_P(Papers, SheetPdfPixelsTest,
                         ::testing::Combine(::testing::ValuesIn(kPdfPapers),
                                            ::testing::Values(PageRenderer::kGhostscript, PageRenderer::kPoppler)),
                         [](const ::testing::TestParamInfo<std::tuple<PdfPaper, PageRenderer>>& row) {
                           const bool poppler = std::get<1>(row.param) == PageRenderer::kPoppler;
                           return PaperName(std::get<0>(row.param)) + (poppler ? "Poppler" : "Ghostscript");
                         });

TEST(SheetPdfTextTest, CaptionsAreText) {
  TempDirectory dir;
  ASSERT_TRUE(RunSheetCommand(dir.path(), "--dpi 150 s.pdf").Exited(0));
  const std::string text = RunTool({"pdftotext", dir.path() / "s.pdf", "-"}).out;
  for (const char* caption : {"燃費", "距離", "給油量・分", "時間", "単位変換指標"})
    EXPECT_NE(text.find(caption), std::string::npos) << caption << " in\n" << text;
  const std::string fonts = RunTool({"pdffonts", dir.path() / "s.pdf"}).out;
  EXPECT_NE(fonts.find("IPAPGothic"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;  // embedded
}

// ---- PNG ----

TEST(SheetPngTest, TheRasterSheetAtItsResolution) {
  TempDirectory dir;
  ASSERT_TRUE(RunSheetCommand(dir.path(), "--paper B5 --dpi 300 --margin 3 s.png").Exited(0));
  const QImage image = ReadImage(dir.path() / "s.png");
  const SheetLayout layout = LayoutOf("B5", 300, 3);
  ASSERT_EQ(image.width(), layout.width);
  ASSERT_EQ(image.height(), layout.height);
  EXPECT_EQ(std::lround(image.dotsPerMeterX() * 0.0254), 300);
  EXPECT_EQ(std::lround(image.dotsPerMeterY() * 0.0254), 300);

  const SheetRaster sheet(layout);  // the very same raster, texts included
  const Comparison same = ComparePage(image, 0, 0, sheet, 0);
  EXPECT_EQ(same.differing, 0) << "first at" << same.first;
  EXPECT_GT(same.inkCompared, 50000);
}

// ---- SVG ----

struct SvgPath {
  std::vector<QPointF> points;
  bool closed = false;
};

struct SvgLayers {
  std::vector<std::string> layerIds;
  std::map<std::string, std::vector<SvgPath>> paths;
  std::map<std::string, std::map<QString, QString>> layerAttributes;
  std::vector<QString> texts;
  std::vector<QString> fontFamilies;
};

SvgPath ParsePolyline(const QString& d) {
  SvgPath path;
  QString spaced = d;
  for (const char command : {'M', 'L', 'Z'}) spaced.replace(QChar(command), QString(" %1 ").arg(command));
  const QStringList words = spaced.split(' ', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (words[i] == "Z")
      path.closed = true;
    else if (words[i] == "M" || words[i] == "L") {
      path.points.emplace_back(words[i + 1].toDouble(), words[i + 2].toDouble());
      i += 2;
    }
  }
  return path;
}

SvgLayers ReadSvgLayers(const std::filesystem::path& svg) {
  SvgLayers layers;
  QXmlStreamReader xml(QByteArray::fromStdString(Contents(svg)));
  std::string layer;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    if (xml.name() == QLatin1String("g") &&
        attributes.value("http://www.inkscape.org/namespaces/inkscape", "groupmode") == QLatin1String("layer")) {
      layer = attributes.value("id").toString().toStdString();
      layers.layerIds.push_back(layer);
      for (const QXmlStreamAttribute& attribute : attributes)
        layers.layerAttributes[layer][attribute.qualifiedName().toString()] = attribute.value().toString();
    } else if (xml.name() == QLatin1String("path") && layer != "artwork") {
      layers.paths[layer].push_back(ParsePolyline(attributes.value("d").toString()));
    } else if (xml.name() == QLatin1String("text")) {
      layers.fontFamilies.push_back(attributes.value("font-family").toString());
      layers.texts.push_back(xml.readElementText());
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return layers;
}

// The same closed outline: the same corners in the same cyclic order, either way round.
bool SameOutline(std::vector<QPointF> actual, std::vector<QPointF> expected) {
  if (actual.size() != expected.size()) return false;
  for (int turn = 0; turn < 2; ++turn) {
    for (std::size_t shift = 0; shift < actual.size(); ++shift) {
      std::rotate(actual.begin(), actual.begin() + 1, actual.end());
      if (actual == expected) return true;
    }
    std::reverse(actual.begin(), actual.end());
  }
  return false;
}

// At a sheet width of 1536 pixels (195.072 mm at 200 dpi) the corners of the
// sheet are known: the outlines run through the centres of their pixels.
class SheetSvgTest : public ::testing::Test {
 protected:
  static constexpr const char* kArguments = "--paper 195.072x140mm --dpi 200 --margin 0 s.svg";

  static void SetUpTestSuite() {
    directory_ = new TempDirectory;
    result_ = new ProgramResult(RunSheetCommand(directory_->path(), kArguments));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete directory_;
  }

  static std::filesystem::path Svg() { return directory_->path() / "s.svg"; }
  static SheetLayout Layout() { return LayoutOf("195.072x140mm", 200, 0); }

  // Sheet pixel centres to page coordinates.
  static std::vector<QPointF> Centres(std::initializer_list<std::pair<int, int>> pixels) {
    const SheetLayout layout = Layout();
    std::vector<QPointF> points;
    for (const auto& [x, y] : pixels) points.emplace_back(layout.left + x + 0.5, layout.top + y + 0.5);
    return points;
  }

  static TempDirectory* directory_;
  static ProgramResult* result_;
};

TempDirectory* SheetSvgTest::directory_ = nullptr;
ProgramResult* SheetSvgTest::result_ = nullptr;

TEST_F(SheetSvgTest, WellFormedPageOfThePaper) {
  ASSERT_TRUE(result_->Exited(0)) << result_->err;
  ASSERT_EQ(Layout().width, 1536);
  EXPECT_TRUE(RunTool({"xmllint", "--noout", Svg()}).Exited(0));
  const std::string svg = Contents(Svg());
  EXPECT_NE(svg.find("width=\"195.072mm\" height=\"140mm\" viewBox=\"0 0 1536 1102.3622\""), std::string::npos);
}

TEST_F(SheetSvgTest, LayersAndTexts) {
  const SvgLayers layers = ReadSvgLayers(Svg());
  EXPECT_EQ(layers.layerIds, (std::vector<std::string>{"artwork", "cut", "fold"}));
  for (const std::string& id : layers.layerIds)
    EXPECT_EQ(layers.layerAttributes.at(id).at("inkscape:label").toStdString(), id);
  EXPECT_TRUE(layers.layerAttributes.at("fold").contains("stroke-dasharray"));
  EXPECT_FALSE(layers.layerAttributes.at("cut").contains("stroke-dasharray"));

  for (const char* caption : {"燃費", "距離", "(A)", "(B)", "給油量・分", "時間", "単位変換指標", "(㍑,km/h,km)"})
    EXPECT_NE(std::find(layers.texts.begin(), layers.texts.end(), QString::fromUtf8(caption)), layers.texts.end())
        << caption;
  ASSERT_FALSE(layers.fontFamilies.empty());
  for (const QString& family : layers.fontFamilies) EXPECT_EQ(family, "IPAPGothic");
}

TEST_F(SheetSvgTest, CutLayerHasTheThreeClosedOutlines) {
  const std::vector<SvgPath> cuts = ReadSvgLayers(Svg()).paths["cut"];
  const std::vector<std::vector<QPointF>> expected = {
      // The body: flap, then the outline round the notch.
      Centres(
          {{15, 77}, {46, 2}, {1490, 2}, {1521, 77}, {1521, 246}, {1444, 387}, {1521, 528}, {1521, 697}, {15, 697}}),
      // The window: its outline's right and bottom edges lie on 1459 - 1 and 253 - 1.
      Centres({{154, 123}, {1458, 123}, {1458, 252}, {154, 252}}),
      // The slide with its cut-off corner.
      Centres({{15, 707}, {15, 860}, {108, 1009}, {1521, 1009}, {1521, 707}})};
  ASSERT_EQ(cuts.size(), expected.size());
  for (const std::vector<QPointF>& outline : expected) {
    EXPECT_EQ(std::count_if(cuts.begin(), cuts.end(),
                            [&](const SvgPath& cut) { return cut.closed && SameOutline(cut.points, outline); }),
              1)
        << "outline from (" << outline[0].x() << ", " << outline[0].y() << ")";
  }
}

TEST_F(SheetSvgTest, FoldLayerHasTheTwoFoldLines) {
  const std::vector<SvgPath> folds = ReadSvgLayers(Svg()).paths["fold"];
  ASSERT_EQ(folds.size(), 2u);
  EXPECT_EQ(folds[0].points, Centres({{1521, 77}, {15, 77}}));
  EXPECT_EQ(folds[1].points, Centres({{15, 387}, {1444, 387}}));
  EXPECT_FALSE(folds[0].closed || folds[1].closed);
}

// A family whose name holds what XML reserves comes back exactly, in a
// file that libxml2 and Qt read as well-formed.
TEST(SheetSvgNames, AFontFamilyNameComesBackExactly) {
  const FontFile& sheetFont = testing::SheetFace().File();
  const std::string family = "IPA \"P\" <Gothic> & 'Co' &amp;";
  Typeface face(FontFile{sheetFont.path, sheetFont.index, family});
  TempDirectory dir;
  const auto svg = dir.path() / "names.svg";
  WriteText(svg, EncodeSheetSvg(LayoutOf("A5", 72, 5), face));
  EXPECT_TRUE(RunTool({"xmllint", "--noout", svg}).Exited(0));
  const SvgLayers layers = ReadSvgLayers(svg);
  ASSERT_FALSE(layers.fontFamilies.empty());
  for (const QString& read : layers.fontFamilies) EXPECT_EQ(read.toStdString(), family);
}

// The artwork layer rendered alone lies on the raster's pixels: anti-aliased
// edges are tolerated, a sheet one pixel off is not.
TEST_F(SheetSvgTest, ArtworkRendersOnTheRasterPixels) {
  std::string svg = Contents(Svg());
  for (const char* layer : {"id=\"cut\"", "id=\"fold\""}) {
    const auto at = svg.find(layer);
    ASSERT_NE(at, std::string::npos);
    svg.insert(at, "display=\"none\" ");
  }
  const auto artwork = directory_->path() / "artwork.svg";
  WriteText(artwork, svg);
  const auto png = directory_->path() / "artwork.png";
  ASSERT_TRUE(
      RunTool({"rsvg-convert", "--dpi-x", "200", "--dpi-y", "200", "-b", "white", "-o", png, artwork}).Exited(0));
  const QImage page = ReadImage(png);
  const SheetLayout layout = Layout();
  // 1536.0 wide, which rsvg may round up.
  ASSERT_NEAR(page.width(), layout.pageWidth, 1);

  const SheetRaster sheet(layout);
  const Comparison same = ComparePage(page, layout.left, layout.top, sheet, 48);
  EXPECT_GT(same.inkCompared, 20000);
  EXPECT_LE(same.differing, same.inkCompared / 1000) << "first at" << same.first;
  EXPECT_GT(ComparePage(page, layout.left + 1, layout.top, sheet, 48).differing, same.inkCompared / 4);
}

// The artwork's rectangles, filled in their colours, are the pixels of the
// sheet's lines exactly: the texts' cells cleared over what lies under them.
TEST_F(SheetSvgTest, ArtworkRectanglesAreTheLinesPixels) {
  const SheetLayout layout = Layout();
  TBitmap expected;
  LayersRaster(layout, expected);
  TBitmap drawn;
  drawn.SetPixelFormat(TPixelFormat::pf4bit);
  drawn.Reset(layout.width, layout.height, clWhite);
  QXmlStreamReader xml(QByteArray::fromStdString(Contents(Svg())));
  bool artwork = false;
  int rectangles = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("g"))
      artwork = xml.attributes().value("id") == QLatin1String("artwork");
    if (!artwork || !xml.isStartElement() || xml.name() != QLatin1String("path")) continue;
    const QString fill = xml.attributes().value("fill").toString();
    const TColor color = RGBColor(fill.mid(1, 2).toInt(nullptr, 16), fill.mid(3, 2).toInt(nullptr, 16),
                                  fill.mid(5, 2).toInt(nullptr, 16));
    // M x y h w v h h -w z, one rectangle after another.
    std::istringstream d(
        xml.attributes().value("d").toString().replace(QRegularExpression("([Mhvz])"), " \\1 ").toStdString());
    std::string m, h, v, back, z;
    int x = 0, y = 0, width = 0, height = 0, minus = 0;
    while (d >> m >> x >> y >> h >> width >> v >> height >> back >> minus >> z) {
      ASSERT_TRUE(m == "M" && h == "h" && v == "v" && back == "h" && minus == -width && z == "z");
      drawn.FillBox(x - layout.left, y - layout.top, x - layout.left + width, y - layout.top + height,
                    drawn.InkOf(color));
      ++rectangles;
    }
  }
  ASSERT_FALSE(xml.hasError());
  EXPECT_GT(rectangles, 1000);
  for (int row = 0; row < layout.height; ++row)
    ASSERT_EQ(std::memcmp(drawn.ScanLine(row), expected.ScanLine(row), expected.BytesPerLine()), 0) << "row " << row;
}

}  // namespace
}  // namespace slide_rule

// A printer reached by its address, which has no PPD: the device model read
// from its IPP attributes (built here as a printer would send them), the job
// it gets or the refusal with its cause, and where the raster it receives
// puts each pixel of the drawing.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"
#include "printing/cups/CupsSession.h"
#include "printing/cups/IppDevice.h"
#include "printing/cups/IppRasterJob.h"
#include "raster/Bitmap.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

constexpr const char* kAddress = "ipp://printer.test/ipp/print";

struct Media {
  const char* name;  // none: the entry has a size only
  int width;         // hundredths of a millimetre
  int length;
  int margin;  // on every side; negative: the entry names none
};

const Media kA4{"iso_a4_210x297mm", 21000, 29700, 635};
const Media kLetter{"na_letter_8.5x11in", 21590, 27940, 635};

// Builds one media collection, leaving out the name when it is null and all four margins when the
// margin is negative. The caller owns the result and must ippDelete it after adding it to a
// message.
ipp_t* MediaCol(const Media& media) {
  ipp_t* col = ippNew();
  ipp_t* size = ippNew();
  ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", media.width);
  ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", media.length);
  ippAddCollection(col, IPP_TAG_ZERO, "media-size", size);
  // The outer collection holds its own reference to the size by now, so this only gives up the
  // local one.
  ippDelete(size);
  if (media.name) ippAddString(col, IPP_TAG_ZERO, IPP_TAG_KEYWORD, "media-size-name", nullptr, media.name);
  if (media.margin >= 0) {
    for (const char* side : {"media-bottom-margin", "media-left-margin", "media-right-margin", "media-top-margin"}) {
      ippAddInteger(col, IPP_TAG_ZERO, IPP_TAG_INTEGER, side, media.margin);
    }
  }
  return col;
}

// What a printer says of itself; each field as an IPP Everywhere printer
// taking PWG raster (ippeveprinter) gives it, and each may be changed.
struct Printer {
  // The order matters: tests read Letter as papers[0] and A4 as papers[1], and the default is the
  // second entry, so a reader that simply took the first paper would be caught.
  std::vector<Media> media = {kLetter, kA4};
  const char* mediaDefault = "iso_a4_210x297mm";
  std::vector<const char*> sources = {"auto", "main", "manual"};
  const char* defaultSource = "main";
  std::vector<int> qualities = {kDraftQuality, kNormalQuality, kHighQuality};
  int defaultQuality = kNormalQuality;
  std::vector<const char*> formats = {"application/octet-stream", "image/pwg-raster"};
  std::vector<Resolution> pwgResolutions = {{300, 300}, {600, 600}};
  std::vector<const char*> pwgTypes = {"black_1", "sgray_8"};
  std::vector<const char*> urf;
  std::vector<const char*> colourModes = {"monochrome"};
  const char* colourDefault = "monochrome";
  std::vector<int> marginsSupported;  // media-*-margin-supported

  // Turns the fields into a printer's IPP answer. An empty vector of media, qualities,
  // resolutions, keywords or margins leaves its attribute out altogether, which is how a test
  // makes a printer that says nothing on that point; the single-valued defaults are written in any
  // case.
  Ipp Attributes() const {
    Ipp ipp(ippNew());
    ipp_t* a = ipp.get();
    if (!media.empty()) {
      ipp_attribute_t* database = nullptr;
      for (const Media& m : media) {
        ipp_t* col = MediaCol(m);
        if (!database) {
          database = ippAddCollection(a, IPP_TAG_PRINTER, "media-col-database", col);
        } else {
          // Writing at the index equal to the count appends a value. The attribute's address is
          // passed because CUPS may move the attribute when it grows, so `database` must be the
          // pointer used on the next turn.
          ippSetCollection(a, &database, ippGetCount(database), col);
        }
        ippDelete(col);
      }
    }
    ippAddString(a, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, mediaDefault);
    Keywords(a, "media-source-supported", sources);
    // This default entry is A4 whatever `media` and `mediaDefault` say; only its source can be
    // changed. A test that alters the paper list therefore still sends an A4 media-col-default.
    ipp_t* defaultCol = MediaCol(kA4);
    ippAddString(defaultCol, IPP_TAG_ZERO, IPP_TAG_KEYWORD, "media-source", nullptr, defaultSource);
    ippAddCollection(a, IPP_TAG_PRINTER, "media-col-default", defaultCol);
    ippDelete(defaultCol);
    if (!qualities.empty()) {
      ippAddIntegers(a, IPP_TAG_PRINTER, IPP_TAG_ENUM, "print-quality-supported", static_cast<int>(qualities.size()),
                     qualities.data());
    }
    ippAddInteger(a, IPP_TAG_PRINTER, IPP_TAG_ENUM, "print-quality-default", defaultQuality);
    ippAddStrings(a, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", static_cast<int>(formats.size()),
                  nullptr, formats.data());
    if (!pwgResolutions.empty()) {
      ipp_attribute_t* resolutions = nullptr;
      for (const auto& [x, y] : pwgResolutions) {
        if (!resolutions) {
          resolutions =
              ippAddResolution(a, IPP_TAG_PRINTER, "pwg-raster-document-resolution-supported", IPP_RES_PER_INCH, x, y);
        } else {
          // Appends in the same way as the media entries, so the printer's list keeps the order of
          // `pwgResolutions`, sorted or not.
          ippSetResolution(a, &resolutions, ippGetCount(resolutions), IPP_RES_PER_INCH, x, y);
        }
      }
    }
    Keywords(a, "pwg-raster-document-type-supported", pwgTypes);
    Keywords(a, "urf-supported", urf);
    Keywords(a, "print-color-mode-supported", colourModes);
    ippAddString(a, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "print-color-mode-default", nullptr, colourDefault);
    if (!marginsSupported.empty()) {
      for (const char* side : {"media-bottom-margin-supported", "media-left-margin-supported",
                               "media-right-margin-supported", "media-top-margin-supported"}) {
        ippAddIntegers(a, IPP_TAG_PRINTER, IPP_TAG_INTEGER, side, static_cast<int>(marginsSupported.size()),
                       marginsSupported.data());
      }
    }
    return ipp;
  }

  // The temporary message lives until ReadIppDevice has returned. Each call builds a new one, so a
  // field changed between two calls shows in the second device.
  IppDevice Device() const { return ReadIppDevice(Attributes().get()); }

 private:
  static void Keywords(ipp_t* a, const char* name, const std::vector<const char*>& values) {
    // An absent attribute and one without values are different things in IPP; this gives the
    // absent one.
    if (values.empty()) return;
    ippAddStrings(a, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, name, static_cast<int>(values.size()), nullptr, values.data());
  }
};

// A printer that takes URF and no PWG raster. With the PWG attributes gone, the RS300-600 keyword
// is the one place that gives its resolutions, 300 and 600 dpi.
Printer UrfPrinter() {
  Printer printer;
  printer.formats = {"application/octet-stream", "image/urf"};
  printer.pwgResolutions.clear();
  printer.pwgTypes.clear();
  printer.urf = {"CP1", "IS1-4-5-19", "MT1-2-3-4-5-6", "RS300-600", "V1.4", "W8"};
  return printer;
}

// Keeps the order and any repeats, so comparing the result with a list checks both.
std::vector<std::string> Keys(const std::vector<PaperSize>& items) {
  std::vector<std::string> keys;
  for (const PaperSize& item : items) keys.push_back(item.key);
  return keys;
}

TEST(IppDevice, TakesPapersWithTheirMarginsAndSourcesFromTheAttributes) {
  const IppDevice device = Printer().Device();
  ASSERT_TRUE(device.unusable.empty()) << device.unusable;
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_EQ(device.papers.size(), 2u);
  const PpdPaper& a4 = device.papers[1];
  EXPECT_EQ(a4.paper.key, "A4");
  // 210 x 297 mm with margins of 6.35 mm (18 pt) on every side.
  EXPECT_NEAR(a4.width, 595.2756, 1e-3);
  EXPECT_NEAR(a4.length, 841.8898, 1e-3);
  EXPECT_NEAR(a4.left, 18, 1e-9);
  EXPECT_NEAR(a4.bottom, 18, 1e-9);
  // `right` and `top` are positions measured from the paper's left and bottom edges, not margin
  // widths: 595.28 - 18 gives about 577.28 points for the right one.
  EXPECT_NEAR(a4.right, a4.width - 18, 1e-9);
  EXPECT_NEAR(a4.top, a4.length - 18, 1e-9);
  EXPECT_EQ(device.papers[0].paper.key, "Letter");
  EXPECT_EQ(device.defaultPaper, "A4");
  EXPECT_EQ(Keys(device.sources), (std::vector<std::string>{"auto", "main", "manual"}));
  EXPECT_EQ(device.defaultSource, "main");
  EXPECT_EQ(device.format, RasterFormat::kPwg);
  EXPECT_FALSE(device.colour);
  EXPECT_STREQ(RasterType(device.colour), "sgray_8");
}

// A size listed again (another source or a borderless variant) is the
// first one's paper, and a default that names no listed paper gives way to
// the first.
TEST(IppDevice, ListsEachPaperOnceAndDefaultsToAListedOne) {
  Printer printer;
  // The repeated A4 differs from the first in its margin alone, 0 against 635, so the left edge of
  // 18 points below shows that the first entry was kept and not overwritten by the borderless one.
  printer.media = {kLetter, kA4, {"iso_a4_210x297mm", 21000, 29700, 0}};
  printer.mediaDefault = "iso_a3_297x420mm";
  const IppDevice device = printer.Device();
  ASSERT_EQ(device.papers.size(), 2u);
  EXPECT_NEAR(device.papers[1].left, 18, 1e-9);
  EXPECT_EQ(device.defaultPaper, "Letter");
}

struct MarginCase {
  const char* name;
  int margin;                         // the paper's own; negative: none
  std::vector<int> marginsSupported;  // the printer's
  double expectedPoints;
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name in its
// output instead of the struct's bytes.
void PrintTo(const MarginCase& row, std::ostream* out) { *out << row.name; }

class IppMargins : public ::testing::TestWithParam<MarginCase> {};

// A paper without margins of its own keeps the widest the printer may need.
TEST_P(IppMargins, AreThePapersOrTheWidestThePrinterNeeds) {
  const MarginCase& row = GetParam();
  Printer printer;
  printer.media = {{"iso_a4_210x297mm", 21000, 29700, row.margin}};
  printer.marginsSupported = row.marginsSupported;
  const IppDevice device = printer.Device();
  ASSERT_EQ(device.papers.size(), 1u);
  const PpdPaper& paper = device.papers[0];
  EXPECT_NEAR(paper.left, row.expectedPoints, 1e-9);
  EXPECT_NEAR(paper.bottom, row.expectedPoints, 1e-9);
  // Subtracting turns the right and top positions back into margin widths, so that one expected
  // number serves all four sides.
  EXPECT_NEAR(paper.width - paper.right, row.expectedPoints, 1e-9);
  EXPECT_NEAR(paper.length - paper.top, row.expectedPoints, 1e-9);
}

// Points are hundredths of a millimetre times 72 / 2540: 635 gives 18, and 423 gives about 11.99.
// A margin of 0 is a real value and stays 0 although the printer supports 423; only a missing one
// (-1) looks at the supported list, and with that empty too it ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IppMargins,
    ::testing::Values(MarginCase{"OwnMargins", 635, {0, 423}, 18}, MarginCase{"OwnBorderless", 0, {0, 423}, 0},
                      MarginCase{"MissingTakesTheWidestSupported", -1, {0, 423}, 423 * 72.0 / 2540},
                      MarginCase{"MissingWithNoneSupported", -1, {}, 0}),
    RowName());

struct PaperNameCase {
  const char* name;
  Media media;
  const char* expectedKey;
};

void PrintTo(const PaperNameCase& row, std::ostream* out) { *out << row.name; }

class IppPaperNames : public ::testing::TestWithParam<PaperNameCase> {};

TEST_P(IppPaperNames, AreTheUsualNameWhereThereIsOne) {
  Printer printer;
  printer.media = {GetParam().media};
  const IppDevice device = printer.Device();
  ASSERT_EQ(device.papers.size(), 1u);
  EXPECT_EQ(device.papers[0].paper.key, GetParam().expectedKey);
}

// The custom card has no usual name, so its key is made from its size, 9000 x 5500 hundredths
// giving 90x55mm. The last row sends no name at all, and A4 has to be recognised from 21000 x
// 29700 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, IppPaperNames,
    ::testing::Values(PaperNameCase{"Known", kLetter, "Letter"},
                      PaperNameCase{"UnknownIsNamedByItsSize", {"custom_card_90x55mm", 9000, 5500, 300}, "90x55mm"},
                      PaperNameCase{"UnnamedTakesTheNameOfItsSize", {nullptr, 21000, 29700, 300}, "A4"}),
    RowName());

// The printer is given as a function so that a row can name a shared maker such as UrfPrinter or
// use a lambda. A quality of nullopt means that the job asks for none.
struct QualityCase {
  const char* name;
  std::function<Printer()> printer;
  std::optional<int> quality;
  Resolution expected;
};

void PrintTo(const QualityCase& row, std::ostream* out) { *out << row.name; }

class IppQualities : public ::testing::TestWithParam<QualityCase> {};

// The job's resolution follows its quality, as CUPS's driverless PPDs set
// it, and is drawn at the device's finest whole grid.
TEST_P(IppQualities, SetTheResolutionOfTheJob) {
  const QualityCase& row = GetParam();
  const IppDevice device = row.printer().Device();
  ASSERT_TRUE(device.unusable.empty()) << device.unusable;
  PrinterSettings asked{kLandscape, "A4", std::nullopt, row.quality};
  const IppJobSetup job = AddressJob(kAddress, "job", device, asked);
  EXPECT_EQ(job.paper.horizontalDpi, row.expected.first);
  EXPECT_EQ(job.paper.verticalDpi, row.expected.second);
  // The drawing grid is the greatest common divisor of the two resolutions: 600 x 1200 dpi is
  // drawn at 600, each drawing pixel covering 1 x 2 device pixels.
  EXPECT_EQ(job.paper.Dpi(), std::gcd(row.expected.first, row.expected.second));
  // Stops the test here if there is no raster, since the next lines dereference it.
  ASSERT_TRUE(job.paper.raster.has_value());
  // The raster of the whole A4 paper, 210 x 297 mm.
  EXPECT_EQ(job.paper.raster->width, 21000 * row.expected.first / 2540);
  // Integer division drops the partial pixel at the edge: at 600 dpi the paper is 4960 pixels wide
  // and 7015 long, not 4961 by 7016.
  EXPECT_EQ(job.paper.raster->height, 29700 * row.expected.second / 2540);
  // The printer's default quality (normal) where none is asked for.
  EXPECT_EQ(job.quality, row.quality.value_or(kNormalQuality));
}

// Listed out of order on purpose of the rows below: draft, normal and high must get 300, 600 and
// 1200 by value, which no reading by list position would give.
Printer ThreeResolutions() {
  Printer printer;
  printer.pwgResolutions = {{1200, 1200}, {300, 300}, {600, 600}};
  return printer;
}

// One resolution with unequal sides, so the job has to keep the two directions apart.
Printer TallPixels() {
  Printer printer;
  printer.pwgResolutions = {{600, 1200}};
  return printer;
}

// Draft takes the coarsest resolution and high the finest. Normal takes the middle one of three,
// but the finer of two, which is why normal and high both expect 600 dpi on a printer with 300 and
// 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, IppQualities,
    ::testing::Values(QualityCase{"PwgDraft", [] { return Printer(); }, kDraftQuality, {300, 300}},
                      QualityCase{"PwgNormal", [] { return Printer(); }, kNormalQuality, {600, 600}},
                      QualityCase{"PwgHigh", [] { return Printer(); }, kHighQuality, {600, 600}},
                      QualityCase{"PwgDefault", [] { return Printer(); }, std::nullopt, {600, 600}},
                      QualityCase{"ThreeDraft", ThreeResolutions, kDraftQuality, {300, 300}},
                      QualityCase{"ThreeNormal", ThreeResolutions, kNormalQuality, {600, 600}},
                      QualityCase{"ThreeHigh", ThreeResolutions, kHighQuality, {1200, 1200}},
                      QualityCase{"UrfDraft", UrfPrinter, kDraftQuality, {300, 300}},
                      QualityCase{"UrfHigh", UrfPrinter, kHighQuality, {600, 600}},
                      QualityCase{"TallPixelsOnTheirWholeGrid", TallPixels, kNormalQuality, {600, 1200}}),
    RowName());

// High is missing from the list, so the printer's default, normal, takes its place. The second
// check shows that a listed quality is kept even when it is not the default.
TEST(IppDevice, DropsAQualityThePrinterLacks) {
  Printer printer;
  printer.qualities = {kDraftQuality, kNormalQuality};
  const IppDevice device = printer.Device();
  EXPECT_EQ(AddressChecked(device, {kPortrait, "A4", std::nullopt, kHighQuality}).quality, kNormalQuality);
  EXPECT_EQ(AddressChecked(device, {kPortrait, "A4", std::nullopt, kDraftQuality}).quality, kDraftQuality);
}

// Both modes and both raster types stay supported throughout; only the default changes between the
// two devices. Being able to print colour is thus not enough to get a colour raster.
TEST(IppDevice, PrintsColoursWhereColourIsItsDefaultMode) {
  Printer printer;
  printer.pwgTypes = {"sgray_8", "srgb_8"};
  printer.colourModes = {"monochrome", "color"};
  printer.colourDefault = "color";
  const IppDevice device = printer.Device();
  EXPECT_TRUE(device.colour);
  EXPECT_STREQ(RasterType(device.colour), "srgb_8");
  printer.colourDefault = "monochrome";
  EXPECT_FALSE(printer.Device().colour);
}

// Each row starts from a printer that works, applies `change` to it and expects `cause` somewhere
// in the refusal's message.
struct RefusalCase {
  const char* name;
  std::function<void(Printer&)> change;
  PrinterSettings asked;
  const char* cause;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

class IppRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(IppRefusals, TellTheirCause) {
  const RefusalCase& row = GetParam();
  Printer printer;
  row.change(printer);
  try {
    AddressJob(kAddress, "job", printer.Device(), row.asked);
    // FAIL records the failure and returns from the test, so the handler below does not run for
    // it. An exception of another type is not caught here and fails the test as well.
    FAIL() << "the job was not refused";
  } catch (const EPrinter& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(kInvalidPrinterMessage), std::string::npos) << message;
    EXPECT_NE(message.find(kAddress), std::string::npos) << message;
    EXPECT_NE(message.find(row.cause), std::string::npos) << message;
  }
}

// A request the unchanged printer can fulfil, so in the rows that use it the refusal comes from
// the change made to the printer.
const PrinterSettings kA4Landscape{kLandscape, "A4", std::nullopt, std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Cases, IppRefusals,
    ::testing::Values(
        RefusalCase{"NoResolutions", [](Printer& p) { p.pwgResolutions.clear(); }, kA4Landscape, kNoResolutionCause},
        RefusalCase{"NoUrfResolutions",
                    [](Printer& p) {
                      // Replaces the whole printer, then drops the RS keyword from its list: the
                      // format is still one that can be sent, but no resolution is left.
                      p = UrfPrinter();
                      p.urf = {"CP1", "V1.4", "W8"};
                    },
                    kA4Landscape, kNoResolutionCause},
        RefusalCase{"NoRasterItTakes", [](Printer& p) { p.formats = {"application/pdf"}; }, kA4Landscape,
                    kNoRasterFormatCause},
        RefusalCase{"NoWholeGrid",
                    [](Printer& p) {
                      // 600 and 601 have no common divisor but 1, which leaves no usable grid of
                      // whole pixels in both directions.
                      p.pwgResolutions = {{600, 601}};
                    },
                    kA4Landscape, kNoWholeGridCause},
        RefusalCase{"ResolutionBeyondAnyPage",
                    [](Printer& p) {
                      // The grid is whole here and the size is what fails: A4 at 30000 dpi would
                      // be 248,031 x 350,787 device pixels.
                      p.pwgResolutions = {{30000, 30000}};
                    },
                    kA4Landscape, kUnusableDeviceCause},
        RefusalCase{"NoPapers", [](Printer& p) { p.media.clear(); }, kA4Landscape, kNoPaperSizeCause},
        RefusalCase{
            "UnknownPaperAsked", [](Printer&) {}, {kLandscape, "B5", std::nullopt, std::nullopt}, kPaperGoneCause}),
    RowName());

// A drawing of 2 x 3 pixels on a raster whose grid is 600 dpi and whose
// device pixels are 600 x 1200 dpi: each drawing pixel is 1 x 2 device
// pixels, and the drawing starts at the area's corner.
struct RowFixture {
  TBitmap sheet;
  PaperGrid paper;
  PagePlacement area;

  // The job draws in four bits a pixel; the rows read the device format too.
  RowFixture(bool landscape, TPixelFormat format) {
    // The common grid is 600 dpi, so the area's corner at grid position (1, 2) lies at device
    // column 1 and row 2 * 2 = 4.
    paper.horizontalDpi = 600;
    paper.verticalDpi = 1200;
    paper.raster = PaperGrid::Raster{0, 72, 6, 12};
    area = {{1, 2}, 3, 4};  // device pixels from column 1, row 4
    sheet.SetPixelFormat(format);
    // The landscape sheet has its sides swapped, 4 x 3, so that once turned it covers the same 3 x
    // 4 area as the upright one.
    sheet.Reset(landscape ? 4 : 3, landscape ? 3 : 4, clWhite);
    // Inking just the top-left pixel makes a turn or a mirroring visible: each would move the ink
    // to a different corner.
    sheet.FillBox(0, 0, 1, 1, sheet.InkOf(clBlack));
  }

  // The inked device pixels of the raster, as (column, row).
  std::vector<std::pair<int, int>> Inked(bool landscape) const {
    std::vector<std::pair<int, int>> inked;
    // The row starts as zeros, which count as ink below. A RasterRow that left bytes of its first
    // row unwritten, beside the drawing for example, would therefore show up as extra pixels.
    std::vector<unsigned char> row(6);
    for (int y = 0; y < 12; ++y) {
      RasterRow(sheet, paper, area, landscape, false, y, row.data());
      for (int x = 0; x < 6; ++x) {
        // One byte a pixel on a grey raster, with 0xFF as white, whether from the white sheet or
        // from the paper around it.
        if (row[static_cast<std::size_t>(x)] != 0xFF) inked.emplace_back(x, y);
      }
    }
    return inked;
  }
};

// Every row test runs with both formats, and the expected pixels are the same for each.
constexpr TPixelFormat kFormats[] = {TPixelFormat::pf4bit, TPixelFormat::pfDevice};

TEST(RasterRow, PutsEachDrawingPixelOnAWholeBlockOfDevicePixels) {
  for (const TPixelFormat format : kFormats) {
    const RowFixture portrait(false, format);
    // Drawing pixel (0, 0) lies at grid position (1, 2), which is column 1 and the two device rows
    // 4 and 5.
    EXPECT_EQ(portrait.Inked(false), (std::vector<std::pair<int, int>>{{1, 4}, {1, 5}})) << static_cast<int>(format);
  }
}

// The landscape sheet's top lies along the paper's right edge: its top-left
// pixel is the area's top-right one.
TEST(RasterRow, TurnsALandscapeSheetTopOntoTheRightEdge) {
  for (const TPixelFormat format : kFormats) {
    // Turned, the sheet's top-left pixel goes to the last of the area's three columns, 1 + 3 - 1 =
    // 3, and stays in its first grid row, device rows 4 and 5.
    const RowFixture landscape(true, format);
    EXPECT_EQ(landscape.Inked(true), (std::vector<std::pair<int, int>>{{3, 4}, {3, 5}})) << static_cast<int>(format);
  }
}

// On a colour raster each of the sheet's colours arrives as its own RGB, from
// either pixel format.
TEST(RasterRow, GivesAColourRasterTheSheetsOwnColours) {
  const TColor colours[] = {clRed, clMaroon, clBlue, clGreen, clBlack, clWhite};
  for (const TPixelFormat format : kFormats) {
    RowFixture fixture(false, format);
    for (const TColor colour : colours) {
      // Paints over the same pixel on each turn, so one fixture serves all the colours.
      fixture.sheet.FillBox(0, 0, 1, 1, fixture.sheet.InkOf(colour));
      std::vector<unsigned char> row(6 * 3);
      RasterRow(fixture.sheet, fixture.paper, fixture.area, false, true, 4, row.data());
      // Device row 4 is the first that the drawing touches, and column 1 begins at byte 3 of a row
      // with three bytes a pixel.
      const std::vector<unsigned char> pixel(row.begin() + 3, row.begin() + 6);
      // A TColor keeps red in its lowest byte, then green, then blue, while the raster wants the
      // bytes in the order red, green, blue.
      EXPECT_EQ(pixel, (std::vector<unsigned char>{static_cast<unsigned char>(colour & 0xFF),
                                                   static_cast<unsigned char>((colour >> 8) & 0xFF),
                                                   static_cast<unsigned char>((colour >> 16) & 0xFF)}))
          << static_cast<int>(format) << " colour " << std::hex << colour;
    }
  }
}

}  // namespace
}  // namespace slide_rule

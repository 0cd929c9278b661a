/*
 * Runs the poppler command line tools on a PDF and turns what they print into values: a map of
 * pdfinfo's lines, plain text, or an image decoded from PNG. PaperOf works on the map that PdfInfo
 * returns, and SheetLiesAlongLongEdge on the extent that RenderDrawn measures. Nothing is kept
 * between calls, so each one runs its tool again.
 */
#include "tests/printing/PrintedPdf.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <sstream>

#include "tests/printing/CupsTestQueue.h"

namespace slide_rule {
namespace {

QImage FromPng(const std::string& png) {
  return QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
}

}  // namespace

std::map<std::string, std::string> PdfInfo(const std::filesystem::path& pdf) {
  std::map<std::string, std::string> info;
  std::istringstream lines(CommandOutput("pdfinfo " + Quoted(pdf)));
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The line is split at its first colon, so a value such as a time keeps its own colons.
    const auto value = line.find_first_not_of(' ', colon + 1);
    info[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return info;
}

std::string PaperOf(const std::map<std::string, std::string>& info) {
  // Throws std::out_of_range when the map has no such key.
  const std::string size = info.at("Page size");
  const auto open = size.find('(');
  return open == std::string::npos ? size : size.substr(open + 1, size.find(')') - open - 1);
}

std::string PdfText(const std::filesystem::path& pdf) { return CommandOutput("pdftotext " + Quoted(pdf) + " -"); }

QImage Render(const std::filesystem::path& pdf, int dpi, int x, int y, int width, int height) {
  std::ostringstream command;
  command << "pdftoppm -png -aa no -aaVector no -r " << dpi << " -x " << x << " -y " << y << " -W " << width << " -H "
          << height << " " << Quoted(pdf);
  return FromPng(CommandOutput(command.str()));
}

DrawnPage RenderDrawn(const std::filesystem::path& pdf, int dpi) {
  DrawnPage result;
  result.page = FromPng(CommandOutput("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " " + Quoted(pdf)));
  const QImage& page = result.page;
  // The bounds start inside out, so the first drawn pixel sets all four. Right and bottom are one
  // past the last pixel: a lone pixel at x = 5 gives left 5, right 6, width 1.
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      // Anything but pure white counts, even the pale edge pixels of smoothing.
      if (page.pixel(x, y) == qRgb(255, 255, 255)) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (right > left) result.drawn = QRect(left, top, right - left, bottom - top);
  return result;
}

bool SheetLiesAlongLongEdge(const std::filesystem::path& pdf) {
  // Only proportions matter here, so a coarse rendering is enough.
  const DrawnPage rendered = RenderDrawn(pdf, 20);
  EXPECT_FALSE(rendered.drawn.isEmpty()) << "nothing drawn on the page";
  return (rendered.page.width() > rendered.page.height()) == (rendered.drawn.width() > rendered.drawn.height());
}

}  // namespace slide_rule

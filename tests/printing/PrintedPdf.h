#pragma once
// Reading back the PDF a queue printed, with the poppler tools: its document
// information, its text, and its page rendered to pixels.
#include <QImage>
#include <QRect>

#include <filesystem>
#include <map>
#include <string>

namespace slide_rule {

// "Key:   value" lines of pdfinfo.
std::map<std::string, std::string> PdfInfo(const std::filesystem::path& pdf);

// The paper's name as pdfinfo gives it, "595 x 842 pts (A4)" -> "A4".
std::string PaperOf(const std::map<std::string, std::string>& info);

// The text of every page, as pdftotext extracts it.
std::string PdfText(const std::filesystem::path& pdf);

// A part of the first page at `dpi`, drawn without smoothing so that pixels are exact.
QImage Render(const std::filesystem::path& pdf, int dpi, int x, int y, int width, int height);

// The first page at `dpi`, and the smallest rectangle that holds everything
// drawn on it (empty when nothing is).
struct DrawnPage {
  QImage page;
  QRect drawn;
};
DrawnPage RenderDrawn(const std::filesystem::path& pdf, int dpi);

// Whether the sheet's long side runs along the paper's long edge, as on a
// landscape page: the page as rendered (the spooler may turn a landscape page
// into a portrait one with the drawing turned) is compared with the extent of
// what is drawn on it.
bool SheetLiesAlongLongEdge(const std::filesystem::path& pdf);

}  // namespace slide_rule

#pragma once
// The sheet's canvas over a QPainter: the printer's page, or any other paint
// device whose pixels are the canvas's pixels (the painter carries no
// transformation but a shift of less than a pixel, which the boxes' inset
// absorbs). The pixel rules are PixelCanvas's: every line,
// slanted ones too, reaches the page as the very boxes of device pixels that
// the bitmaps get, so that any printer's raster engine puts them on the same
// pixels. Text is the sheet's face (see SheetQFont) drawn as text, so that a
// PDF page keeps it selectable, in the cell the bitmaps give it.

#include "raster/PixelCanvas.h"

class QPainter;

namespace slide_rule {

class PrinterPage;

// The inks a page has: the sheet's colours, or black alone for a printer
// that prints nothing else, which would halftone a colour into a pattern of
// dots and break its thin lines; white stays white.
enum class Inks { kColours, kBlackOnly };

class PrinterCanvas : public PixelCanvas {
 public:
  // `pixelsPerInch` is the vertical resolution that the font reports; the
  // painter must outlive the canvas.
  PrinterCanvas(QPainter& painter, int pixelsPerInch, Typeface& face, Inks inks = Inks::kColours);
  // Paints what is still gathered, if the painter is still open.
  ~PrinterCanvas() override;

  // Boxes are gathered and painted together; this paints those gathered so
  // far. Call it before the painter ends.
  void Flush();

 private:
  PrinterCanvas(QPainter& painter, PrinterPage* page, int pixelsPerInch, Typeface& face);

  QPainter& painter_;
  PrinterPage& page_;
};

}  // namespace slide_rule

#pragma once
// The guide's pictures of the folding and gluing, drawn by the raster canvas:
// for each step, the body seen from the front, as the sheet's own drawing
// shows it, beside a section through it seen from the side (the front to the
// left), with what the step does in `markColor`.

#include <filesystem>

#include "drawing/Canvas.h"

namespace slide_rule {

class Typeface;

// fold-cut.png (the body cut out, its fold lines marked), fold-folded.png
// (folded at both lines), fold-glued.png (the flap glued onto the back) and
// fold-slide.png (the slide inserted).
void SaveFoldingPictures(const std::filesystem::path& folder, Typeface& face, TColor markColor);

}  // namespace slide_rule

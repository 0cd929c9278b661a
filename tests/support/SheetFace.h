#pragma once
// The sheet's face for tests and benchmarks. The programs make theirs in
// main and hand it down; a test program makes one at first use and hands it
// to whatever it draws with, so that its glyphs are rendered once however
// many tests draw.

#include "fonts/Typeface.h"

namespace slide_rule::testing {

inline Typeface& SheetFace() {
  static Typeface face(SheetFont());
  return face;
}

}  // namespace slide_rule::testing

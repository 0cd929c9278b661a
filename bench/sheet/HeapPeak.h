#pragma once
// The most heap the program held at once since the last ResetHeapPeak,
// above what it held then. A benchmark binary that links HeapPeak.cpp counts
// every malloc of its own and of its libraries.

#include <cstddef>

namespace slide_rule {

void ResetHeapPeak();
std::size_t HeapPeakBytes();

}  // namespace slide_rule

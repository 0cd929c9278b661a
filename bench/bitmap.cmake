# The four-file export, against writing the same bytes alone.
slide_rule_benchmark(bench_bitmap
  SOURCES BitmapBench.cpp
  LIBS slide_rule_bitmap_export)

# The preview redraw: resize, fill white, draw the sheet, at 1920 pixels; and
# the assembled view's slide move and redraw at the same width.
slide_rule_benchmark(bench_raster
  SOURCES RasterBench.cpp AssembledBench.cpp
  LIBS slide_rule_raster)

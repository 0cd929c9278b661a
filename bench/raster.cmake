# The preview redraw: resize, fill white, draw the sheet, at 1920 pixels.
slide_rule_benchmark(bench_raster
  SOURCES RasterBench.cpp
  LIBS slide_rule_raster)

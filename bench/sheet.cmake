# The sheet files, A4 at 600 dpi, one benchmark per format; the vector files
# on A3 up to 2400 dpi with their peak heap.
slide_rule_benchmark(bench_sheet GUI_MAIN
  SOURCES sheet/SheetFileBench.cpp sheet/HeapPeak.cpp
  LIBS slide_rule_sheet)

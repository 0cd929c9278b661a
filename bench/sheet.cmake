# The sheet files, A4 at 600 dpi, one benchmark per format.
slide_rule_benchmark(bench_sheet GUI_MAIN
  SOURCES sheet/SheetFileBench.cpp
  LIBS slide_rule_sheet)

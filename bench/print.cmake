# The print page's PDF at 300, 600 and 1200 dpi, drawn into memory next to
# the same sheet drawn with plain QPainter calls; its size as a counter.
slide_rule_benchmark(bench_print GUI_MAIN
  SOURCES PrintPageBench.cpp print/PlainPainterCanvas.cpp
  LIBS slide_rule_page slide_rule_sheet_qfont slide_rule_drawing)

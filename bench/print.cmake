# The print page's PDF at 600 dpi, drawn into memory; its size as a counter.
slide_rule_benchmark(bench_print GUI_MAIN
  SOURCES PrintPageBench.cpp
  LIBS slide_rule_page)

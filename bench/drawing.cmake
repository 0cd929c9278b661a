# The sheet drawing on the recording canvas: the cost of the layout itself.
slide_rule_benchmark(bench_drawing
  SOURCES drawing/DrawSlideRuleBenchmark.cpp
  LIBS slide_rule_trace)

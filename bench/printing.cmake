# Printing over CUPS against a private scheduler: the print handler, the PDF
# alone, and the start up to the shown window (with a small PPD, and with
# PPDs of 20,000 and 50,000 papers, which are refused).
if(TARGET slide_rule_window AND TARGET slide_rule_cups)
  slide_rule_benchmark(bench_print_handler OWN_MAIN
    SOURCES printing/PrintBench.cpp
    LIBS slide_rule_window slide_rule_cups)
  target_compile_definitions(bench_print_handler PRIVATE
    SLIDE_RULE_CUPS_FIXTURE="${PROJECT_SOURCE_DIR}/tests/printing/cups-fixture.sh")
endif()

# A PPD's text read or refused by its number of papers, with the peak heap.
if(TARGET slide_rule_cups)
  slide_rule_benchmark(bench_ppd
    SOURCES printing/PpdBench.cpp sheet/HeapPeak.cpp
    LIBS slide_rule_cups)
endif()

# Printing over CUPS against a private scheduler: the print handler, the PDF
# alone, and the start up to the shown window.
if(TARGET slide_rule_window AND TARGET slide_rule_cups)
  slide_rule_benchmark(bench_print_handler OWN_MAIN
    SOURCES printing/PrintBench.cpp
    LIBS slide_rule_window slide_rule_cups)
  target_compile_definitions(bench_print_handler PRIVATE
    SLIDE_RULE_CUPS_FIXTURE="${PROJECT_SOURCE_DIR}/tests/printing/cups-fixture.sh")
endif()

# The main window's resize, end to end, at 1280 and 1920 pixels (offscreen).
# The window starts on the tests' scripted print system, so that no printer
# of the machine is consulted and no error box waits for a click.
if(TARGET slide_rule_scripted_print_system)
  slide_rule_benchmark(bench_window OWN_MAIN
    SOURCES window/WindowResizeBench.cpp
    LIBS slide_rule_window slide_rule_scripted_print_system)
endif()

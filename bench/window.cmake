# The main window's resize, end to end, at 1280 and 1920 pixels, and a move
# of the assembled view's slide at 1920 (offscreen).
# The window starts on the tests' scripted print system, so that no printer
# of the machine is consulted and no error box waits for a click.
if(TARGET slide_rule_scripted_print_system)
  slide_rule_benchmark(bench_window OWN_MAIN
    SOURCES window/WindowResizeBench.cpp window/AssembledMoveBench.cpp
    LIBS slide_rule_window slide_rule_scripted_print_system)
endif()

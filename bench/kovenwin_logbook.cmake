suite_bench(bench_kovenwin_logbook ${CMAKE_CURRENT_SOURCE_DIR}/kovenwin_logbook.cpp LINK kovenwin_core)

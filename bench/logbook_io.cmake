suite_bench(bench_logbook_io ${CMAKE_CURRENT_SOURCE_DIR}/logbook_io.cpp LINK mavix_core)

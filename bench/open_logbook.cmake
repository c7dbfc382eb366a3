suite_bench(bench_open_logbook ${CMAKE_CURRENT_SOURCE_DIR}/open_logbook.cpp LINK mavix_program Qt6::Widgets)

suite_bench(bench_print_dives ${CMAKE_CURRENT_SOURCE_DIR}/print_dives.cpp LINK mavix_print Qt6::Widgets)

suite_bench(bench_stats ${CMAKE_CURRENT_SOURCE_DIR}/stats.cpp LINK mavix_stats)

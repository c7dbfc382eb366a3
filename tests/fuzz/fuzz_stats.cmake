suite_fuzzer(fuzz_stats ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_stats.cpp LINK mavix_stats)

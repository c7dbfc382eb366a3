suite_fuzzer(fuzz_inf ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_inf.cpp LINK mavix_stats)

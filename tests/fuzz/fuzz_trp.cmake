suite_fuzzer(fuzz_trp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_trp.cpp LINK mavix_stats)

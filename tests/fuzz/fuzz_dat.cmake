suite_fuzzer(fuzz_dat ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dat.cpp LINK mavix_stats)

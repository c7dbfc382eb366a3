suite_fuzzer(fuzz_prg ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_prg.cpp LINK mavix_stats)

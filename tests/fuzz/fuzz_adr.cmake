suite_fuzzer(fuzz_adr ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_adr.cpp LINK mavix_stats)

suite_fuzzer(fuzz_abn ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_abn.cpp LINK mavix_stats)

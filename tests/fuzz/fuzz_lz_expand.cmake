suite_fuzzer(fuzz_lz_expand ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_lz_expand.cpp LINK platform_lz)

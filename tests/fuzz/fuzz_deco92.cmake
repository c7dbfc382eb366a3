suite_fuzzer(fuzz_deco92 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_deco92.cpp LINK mavix_tools)

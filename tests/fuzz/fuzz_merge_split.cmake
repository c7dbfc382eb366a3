suite_fuzzer(fuzz_merge_split ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_merge_split.cpp LINK mavix_tools)

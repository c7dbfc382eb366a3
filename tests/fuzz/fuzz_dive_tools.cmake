suite_fuzzer(fuzz_dive_tools ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dive_tools.cpp LINK mavix_tools)

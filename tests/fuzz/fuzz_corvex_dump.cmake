suite_fuzzer(fuzz_corvex_dump ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_corvex_dump.cpp LINK mavix_tools)

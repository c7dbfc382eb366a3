suite_fuzzer(fuzz_language_file ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_language_file.cpp LINK platform_base)

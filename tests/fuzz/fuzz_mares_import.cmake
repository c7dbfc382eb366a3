suite_fuzzer(fuzz_mares_import ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mares_import.cpp LINK mavix_tools)

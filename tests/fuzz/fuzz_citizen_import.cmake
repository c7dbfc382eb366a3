suite_fuzzer(fuzz_citizen_import ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_citizen_import.cpp LINK mavix_tools)

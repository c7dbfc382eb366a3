suite_fuzzer(fuzz_ini_section ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ini_section.cpp LINK mavix_core)

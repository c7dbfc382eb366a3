suite_fuzzer(fuzz_logbook ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_logbook.cpp LINK mavix_core)

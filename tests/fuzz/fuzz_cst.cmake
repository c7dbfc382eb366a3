suite_fuzzer(fuzz_cst ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_cst.cpp LINK mavix_ui)

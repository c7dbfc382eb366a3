suite_fuzzer(fuzz_tips ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tips.cpp LINK mavix_app)

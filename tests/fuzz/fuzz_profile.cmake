suite_fuzzer(fuzz_profile ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_profile.cpp LINK mavix_core)

suite_fuzzer(fuzz_lz_round_trip ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_lz_round_trip.cpp LINK platform_lz)

suite_fuzzer(fuzz_kv_replay ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_kv_replay.cpp LINK kovenwin_model)

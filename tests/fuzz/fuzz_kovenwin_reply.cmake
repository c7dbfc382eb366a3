suite_fuzzer(fuzz_kovenwin_reply ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_kovenwin_reply.cpp LINK kovenwin_core)

suite_fuzzer(fuzz_kvwin_dsk ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_kvwin_dsk.cpp LINK kovenwin_core)

suite_fuzzer(fuzz_sr_dsk ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sr_dsk.cpp LINK sirulwin_core)

suite_fuzzer(fuzz_mn90_list ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mn90_list.cpp LINK mn90calc_core)
set_target_properties(fuzz_mn90_list PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

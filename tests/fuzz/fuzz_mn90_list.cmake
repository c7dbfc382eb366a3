suite_fuzzer(fuzz_mn90_list ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mn90_list.cpp)
set_target_properties(fuzz_mn90_list PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

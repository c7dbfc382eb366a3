suite_bench(bench_tools ${CMAKE_CURRENT_SOURCE_DIR}/tools.cpp LINK mavix_tools_dialogs Qt6::Widgets)

suite_bench(bench_profile_window ${CMAKE_CURRENT_SOURCE_DIR}/profile_window.cpp LINK mavix_tools_dialogs Qt6::Widgets)

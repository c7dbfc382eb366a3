suite_bench(bench_dive_edit ${CMAKE_CURRENT_SOURCE_DIR}/dive_edit.cpp LINK mavix_ui Qt6::Widgets)

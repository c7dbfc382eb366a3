suite_bench(bench_registers ${CMAKE_CURRENT_SOURCE_DIR}/registers.cpp LINK mavix_stats_dialogs Qt6::Widgets)

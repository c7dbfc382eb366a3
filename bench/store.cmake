suite_bench(bench_store ${CMAKE_CURRENT_SOURCE_DIR}/store.cpp LINK mavix_core)

suite_bench(bench_lz ${CMAKE_CURRENT_SOURCE_DIR}/lz.cpp LINK platform_lz)

# The pseudo-terminal peer lives with the tests.
if(TARGET mavix_dump_peer)
  suite_bench(bench_serial_capture ${CMAKE_CURRENT_SOURCE_DIR}/serial_capture.cpp LINK mavix_tools mavix_dump_peer)
endif()

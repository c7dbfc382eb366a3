# Helpers shared by the folders of the suite.

# suite_library(<name> [QT <components>...] [LINK <targets>...])
# A static library of every .cpp (and .ui/.qrc) of the calling folder.
function(suite_library name)
  cmake_parse_arguments(ARG "" "" "QT;LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(scope PUBLIC)
  if(sources MATCHES "\\.cpp")
    add_library(${name} STATIC ${sources})
  else()
    # Headers only so far.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  foreach(component IN LISTS ARG_QT)
    target_link_libraries(${name} ${scope} Qt6::${component})
  endforeach()
  if(ARG_LINK)
    target_link_libraries(${name} ${scope} ${ARG_LINK})
  endif()
endfunction()

# suite_test(<name> [QT_APP Gui|Widgets] [LOCK <resource>] LINK <targets>...)
# One GoogleTest executable of every .cpp in the calling test folder. Each test runs
# headless, in a fixed time zone (tests/support/TestEnvironment.cpp), with the folder's
# fixtures reachable through SUITE_TEST_DIR. QT_APP gives the tests one application object
# of that kind for the whole run (tests/support/QtTestApp.cpp). LOCK names something
# outside a temporary folder that the tests share (a fixed path): CTest then runs no two
# tests holding the same lock at once.
function(suite_test name)
  cmake_parse_arguments(ARG "" "QT_APP;LOCK" "LINK;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${ARG_SOURCES}
                 ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_QT_APP)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/QtTestApp.cpp)
    target_link_libraries(${name} PRIVATE Qt6::${ARG_QT_APP})
    if(ARG_QT_APP STREQUAL "Widgets")
      target_compile_definitions(${name} PRIVATE SUITE_TEST_WIDGETS)
    endif()
  endif()
  target_compile_definitions(${name} PRIVATE
    SUITE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    SUITE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set(properties TIMEOUT 300)
  if(ARG_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# suite_fuzzer(<name> <source> LINK <targets>...)
function(suite_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# Helpers shared by every folder of the tree.

# suite_library(<target> <OUTPUT_NAME> SOURCES ...)
# A shared library of the suite: no "lib" prefix, hidden symbols by default
# (only what a source marks for export is visible), found by $ORIGIN.
function(suite_library target output)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${output}
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic)
endfunction()

# suite_test(<target> SOURCES ... LIBS ...)
function(suite_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WIN_MODULE_PATH=${SUITE_MODULE_DIR};SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

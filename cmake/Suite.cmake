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
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/common/tests)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # A test stands above every layer (Layers.cmake).
  set_target_properties(${target} PROPERTIES SUITE_TEST ON)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WIN_MODULE_PATH=${SUITE_MODULE_DIR}")
endfunction()

# suite_resources(<target> <script.rc> [DEPENDS <files or targets>...] [INCLUDE <dirs>...])
# Compiles a resource script with suite_rc at build time and adds the
# generated source (the target's WinModuleResources table) to the target.
# The script's own #includes and data files are tracked through the depfile
# that suite_rc writes; DEPENDS names further files or targets that must be
# made first (a layout compiled by another step), INCLUDE the directories
# searched for #include files and data files after the script's own folder.
function(suite_resources target script)
  cmake_parse_arguments(ARG "" "" "DEPENDS;INCLUDE" ${ARGN})
  get_filename_component(abs ${script} ABSOLUTE)
  get_filename_component(stem ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp)
  set(includes)
  foreach(dir ${ARG_INCLUDE})
    get_filename_component(d ${dir} ABSOLUTE)
    list(APPEND includes -I ${d})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:suite_rc> ${includes} -o ${out} -d ${out}.d ${abs}
    DEPENDS suite_rc ${abs} ${ARG_DEPENDS}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  # The generated source needs win16.h only; the target links what it calls.
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:win16,INTERFACE_INCLUDE_DIRECTORIES>
                                               $<TARGET_PROPERTY:suite_common,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()

# suite_shared_id_folders(<var>)
# The include folders where a module's id header finds the ids it shares:
# reportkit's and those of the domain libraries.
function(suite_shared_id_folders var)
  file(GLOB areas LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/domain/*/include)
  set(${var} ${PROJECT_SOURCE_DIR}/reportkit/include ${areas} PARENT_SCOPE)
endfunction()

# suite_report_module(<name> [SOURCES <more sources>...])
# The report module of the current folder: <name>.cpp, its resource script
# <name>.rc and its page design <name>.layout. The design is compiled to
# <name>.rpd (the script names it as REPDESIGN 101) and checked against the
# sections that the sources declare; a mismatch fails the build.
function(suite_report_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp ${ARG_SOURCES})
  set(design ${CMAKE_CURRENT_SOURCE_DIR}/${name}.layout)
  set(rpd ${CMAKE_CURRENT_BINARY_DIR}/${name}.rpd)
  add_custom_command(OUTPUT ${rpd}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:layoutc> ${design} ${rpd} --check ${sources}
    DEPENDS layoutc ${design} ${sources}
    COMMENT "Compiling layout ${name}.layout"
    VERBATIM)
  add_custom_target(${name}_layout DEPENDS ${rpd})
  suite_library(${name} ${name} SOURCES ${sources})
  set_property(GLOBAL APPEND PROPERTY SUITE_REPORT_MODULES ${name})
  target_link_libraries(${name} PRIVATE reportkit)
  add_dependencies(${name} ${name}_layout)
  # The script finds its module's id header beside it, the frame's shared
  # ids (reportkit/rangeids.h) in reportkit's include folder and an area's
  # shared ids (ledger/ledgerids.h) in its domain library's.
  suite_shared_id_folders(id_folders)
  suite_resources(${name} ${name}.rc DEPENDS ${rpd} INCLUDE ${CMAKE_CURRENT_BINARY_DIR} ${id_folders})
endfunction()

# suite_depends_on_modules(<target>)
# The target runs whatever report modules the build makes: they, and the
# card libraries they load, are built before it (once every folder has
# declared its modules).
function(suite_depends_on_modules target)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL suite_add_module_dependencies [[${target}]])")
endfunction()
function(suite_add_module_dependencies target)
  get_property(modules GLOBAL PROPERTY SUITE_REPORT_MODULES)
  add_dependencies(${target} ${modules} partycard itemcard acctchart treascard)
endfunction()

# suite_module_test(<module>)
# The tests of the report module of the current folder: tests/<module>_test.cpp,
# run through the real report host; SOURCE_DIR names the tests' folder.
function(suite_module_test name)
  suite_test(${name}_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/${name}_test.cpp LIBS kittest win16)
  target_compile_definitions(${name}_test PRIVATE SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests")
  # The module's dialog ids (<module>_ids.h), shared with its script and source.
  suite_shared_id_folders(id_folders)
  target_include_directories(${name}_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${id_folders})
  add_dependencies(${name}_test ${name} partycard itemcard acctchart treascard)
endfunction()

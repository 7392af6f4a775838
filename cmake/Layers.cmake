# The layers of the tree, bottom up, and the check that keeps every arrow
# pointing down:
#
#   platform < datafiles < reportkit < domain < reports, host, tools < testing
#
# platform/ holds the stand-ins (one folder each) and platform/common;
# testing/ is the test support, linked by tests alone. A file in a `tests`
# folder, and a target made by suite_test, is a test: it stands above every
# layer and may use any of them, while nothing but a test (or testing/) uses
# it. reports, host and tools stand side by side; a report module uses
# neither the host nor the tools.
#
# At configure time suite_layer_graph writes every target of the build with
# its folder and the targets it links (build/layers/targets.txt); the ctest
# test `layers` runs LayerCheck.cmake over it and over the #include lines of
# every source under the layers' folders, and names each upward arrow.

set(SUITE_LAYER_GRAPH ${CMAKE_BINARY_DIR}/layers/targets.txt)

function(suite_layer_graph)
  set(out "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(sub DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    get_property(targets DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(src ${t} SOURCE_DIR)
      get_target_property(test ${t} SUITE_TEST)
      set(links)
      foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(l ${t} ${prop})
        if(l)
          list(APPEND links ${l})
        endif()
      endforeach()
      list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
      list(REMOVE_DUPLICATES links)
      list(JOIN links "," links)
      string(APPEND out "${t}|${src}|${test}|${links}\n")
    endforeach()
  endwhile()
  file(WRITE ${SUITE_LAYER_GRAPH} "${out}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL suite_layer_graph)

add_test(NAME layers
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DGRAPH=${SUITE_LAYER_GRAPH}
          -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)

# The in-game tests as CTest entries: one entry per source file, whose tests share their game
# runs; the entries run side by side in the Wine slots. Included from tests/CMakeLists.txt.

# The gtest filter of every suite a source file declares ("Suite.*" and, for parameterised
# suites, "*/Suite.*").
function(in_game_filter_of source out)
  file(STRINGS ${source} lines REGEX "^TEST(_F|_P)?\\(")
  set(patterns)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
    list(APPEND patterns "${suite}.*" "*/${suite}.*")
  endforeach()
  list(REMOVE_DUPLICATES patterns)
  list(JOIN patterns ":" filter)
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()

# Files whose tests share game runs across them are one entry, named for its first file: the
# panel's runs of each client build take the rows' tests too (panel_runs.h), and the probe's run
# on build 1 the keyboard's and the reset chain's (probe_runs.h).
set(in_game_shared_sets "panel_in_game,panel_rows" "world,keyboard_world,reset_chain_in_game")

file(GLOB in_game_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(source IN LISTS in_game_sources)
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "_test$" "" group ${stem})
  # Without D3DX is a world of its own (its entry sets the process's environment).
  if(group STREQUAL "without_d3dx")
    continue()
  endif()
  set(sources ${source})
  set(in_later_file FALSE)
  foreach(set IN LISTS in_game_shared_sets)
    string(REPLACE "," ";" files "${set}")
    list(FIND files ${group} shared_index)
    if(shared_index GREATER 0)
      set(in_later_file TRUE)
    elseif(shared_index EQUAL 0)
      list(TRANSFORM files APPEND _test.cpp OUTPUT_VARIABLE names)
      list(TRANSFORM names PREPEND ${CMAKE_CURRENT_LIST_DIR}/ OUTPUT_VARIABLE sources)
    endif()
  endforeach()
  if(in_later_file)
    continue()  # in the entry of its set's first file
  endif()
  set(filters)
  foreach(file IN LISTS sources)
    in_game_filter_of(${file} filter)
    list(APPEND filters ${filter})
  endforeach()
  list(JOIN filters ":" filter)
  add_test(NAME integration_${group} COMMAND integration_tests --gtest_brief=1 --gtest_filter=${filter})
  set_tests_properties(integration_${group} PROPERTIES TIMEOUT 3600 LABELS integration
    FIXTURES_REQUIRED desktop)
endforeach()

# qf_link_whole(<target> libs...): links every member of the libraries, not only those something
# references. Modules, templates and debug commands register themselves from files nothing else
# names; without this the linker drops them.
function(qf_link_whole target)
  set(archives)
  foreach(lib ${ARGN})
    list(APPEND archives $<TARGET_FILE:${lib}>)
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
endfunction()

# qf_library(<layer> LAYERS <all layers...> [PUBLIC libs...] [PRIVATE libs...])
# Builds the layer's sources, src/<layer>/**/*.cpp without the sub-folders that are layers of their
# own, into quenfold_<layer> ("/" becoming "_"). When tests/<layer>/ has sources (again without
# nested layers), builds the test executable quenfold_<layer>_tests registered with CTest
# (qf_add_tests below). The code of tests/<layer>/support/ is that layer's test support: a library
# that the test programs of the layer and of every later one link. The game's libraries (all but
# the platform) are linked whole into the app and into the test programs of the libraries that
# stand on them, so what registers itself is tested as shipped.
function(qf_library layer)
  cmake_parse_arguments(QF "" "" "LAYERS;PUBLIC;PRIVATE" ${ARGN})
  string(REPLACE "/" "_" name ${layer})
  set(target quenfold_${name})
  set(nested)
  foreach(other ${QF_LAYERS})
    string(FIND "${other}" "${layer}/" at)
    if(at EQUAL 0)
      list(APPEND nested ${other})
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${layer}/*.cpp)
  foreach(other ${nested})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${other}/")
    list(FILTER tests EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${other}/")
  endforeach()
  set(support ${tests})
  list(FILTER support INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${layer}/support/")
  list(FILTER tests EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${layer}/support/")
  if(NOT sources)
    # A layer with no sources yet still gives a library the others can link.
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC
    QF_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources"
    $<$<BOOL:${QF_DEVELOPMENT_BUILD}>:QF_DEVELOPMENT_BUILD=1>)
  target_link_libraries(${target} PUBLIC ${QF_PUBLIC} PRIVATE ${QF_PRIVATE})

  # This library and the game libraries it stands on, each once.
  set(whole)
  if(NOT layer STREQUAL "platform")
    set(whole ${target})
    set_property(GLOBAL APPEND PROPERTY QF_GAME_LIBRARIES ${target})
  endif()
  foreach(dep ${QF_PUBLIC} ${QF_PRIVATE})
    if(dep MATCHES "^quenfold_" AND TARGET ${dep})
      get_property(dep_whole TARGET ${dep} PROPERTY QF_WHOLE)
      list(APPEND whole ${dep_whole})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES whole)
  set_property(TARGET ${target} PROPERTY QF_WHOLE ${whole})
  if(QF_FUZZ)
    return()
  endif()

  if(support)
    add_library(${target}_test_support STATIC ${support})
    target_link_libraries(${target}_test_support PUBLIC ${target} quenfold_test_support)
    set_property(GLOBAL APPEND PROPERTY QF_LAYER_TEST_SUPPORT ${target}_test_support)
  endif()
  if(tests)
    set(test_target ${target}_tests)
    add_executable(${test_target} ${tests})
    get_property(layer_support GLOBAL PROPERTY QF_LAYER_TEST_SUPPORT)
    target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${test_target} PRIVATE ${target} ${layer_support} quenfold_test_support
      GTest::gmock GTest::gtest_main)
    # Where tests leave what a person may want to look at (screenshots).
    target_compile_definitions(${test_target} PRIVATE QF_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
    if(whole)
      qf_link_whole(${test_target} ${whole})
    endif()
    qf_add_tests(${test_target})
  endif()
endfunction()

# qf_add_tests(<test executable>): registers each test of the program with CTest, named without
# the raw bytes of its parameters, and once more the whole program in a random order, so tests
# that lean on what an earlier test of the same process left behind are found.
# TIMEOUT bounds each test in seconds (CTest's default otherwise).
function(qf_add_tests test_target)
  cmake_parse_arguments(QF "" "TIMEOUT" "" ${ARGN})
  set(timeout)
  if(QF_TIMEOUT)
    set(timeout TIMEOUT ${QF_TIMEOUT})
  endif()
  gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QF_TEST=1" ${timeout})
  add_test(NAME ${test_target}.shuffled COMMAND ${test_target} --gtest_shuffle
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${test_target}.shuffled PROPERTIES ENVIRONMENT "QF_TEST=1" LABELS shuffled ${timeout})
endfunction()

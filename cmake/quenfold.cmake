# qf_library(<layer> LAYERS <all layers...> [PUBLIC libs...] [PRIVATE libs...])
# Builds the layer's sources, src/<layer>/**/*.cpp without the sub-folders that are layers of their
# own, into quenfold_<layer> ("/" becoming "_"). When tests/<layer>/ has sources (again without
# nested layers), builds the test executable quenfold_<layer>_tests registered with CTest
# (qf_add_tests below). The code of tests/<layer>/support/ is that layer's test support: a library
# that the test programs of the layer and of every later one link. Each layer is a shared library,
# loaded whole by the test programs of the libraries that stand on it, so what registers itself is
# tested as shipped: the app links every object of the same libraries (app/CMakeLists.txt).
# (Shared, too, so that each program links one copy of the game instead of its own: the builds
# stay small on disk.)
# qf_unity(<target> <sources...>): in a unity build (QF_UNITY) compiles the target's sources in
# batches of at most QF_UNITY_BATCH files of one folder: the heavy headers they share are read once
# a batch instead of once a file. Each batch is a generated source that includes its files by
# relative path, so the compiler cache serves another clone of the project too. A file whose names
# clash with its neighbours' sets QF_UNITY_ALONE to compile on its own.
function(qf_unity target)
  if(NOT QF_UNITY)
    return()
  endif()
  set(unity_dir ${CMAKE_BINARY_DIR}/unity/${target})
  set(keys)
  foreach(source ${ARGN})
    get_source_file_property(alone ${source} QF_UNITY_ALONE)
    if(alone)
      continue()
    endif()
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${QF_UNITY_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    if(NOT DEFINED members_${key}_${batch})
      list(APPEND keys ${key}_${batch})
    endif()
    list(APPEND members_${key}_${batch} ${source})
  endforeach()
  foreach(key ${keys})
    list(LENGTH members_${key} size)
    if(size LESS 2)
      continue()  # a batch of one compiles as it is
    endif()
    set(content "// Generated: one unity batch of ${target}.\n")
    foreach(source ${members_${key}})
      file(RELATIVE_PATH relative ${unity_dir} ${source})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT ${unity_dir}/${key}.cpp CONTENT "${content}" @ONLY)
    target_sources(${target} PRIVATE ${unity_dir}/${key}.cpp)
    set_source_files_properties(${members_${key}} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
endfunction()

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
    file(CONFIGURE OUTPUT ${sources} CONTENT "")  # rewritten only when changed: no relink
  endif()
  add_library(${target} SHARED ${sources})
  qf_unity(${target} ${sources})
  if(QF_LTO AND NOT QF_SANITIZE)
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC $<$<BOOL:${QF_DEVELOPMENT_BUILD}>:QF_DEVELOPMENT_BUILD=1>)
  target_link_libraries(${target} PUBLIC ${QF_PUBLIC} PRIVATE ${QF_PRIVATE})

  if(NOT layer STREQUAL "platform")
    set_property(GLOBAL APPEND PROPERTY QF_GAME_LIBRARIES ${target})
  endif()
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
    qf_unity(${test_target} ${tests})
    get_property(layer_support GLOBAL PROPERTY QF_LAYER_TEST_SUPPORT)
    target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${test_target} PRIVATE ${target} ${layer_support} quenfold_test_support
      GTest::gmock GTest::gtest_main)
    qf_add_tests(${test_target})
  endif()
endfunction()

# qf_add_tests(<test executable>): registers each test of the program with CTest, named without
# the raw bytes of its parameters, and once more the whole program in a random order, so tests
# that lean on what an earlier test of the same process left behind are found.
# TIMEOUT bounds each test in seconds, and the whole program at four times that (CTest's default
# otherwise).
# Under the sanitizers a process start costs about a second (the loader maps ~40 instrumented
# libraries), more than most tests: there the program runs as QF_TEST_SHARDS shards instead, each a
# process of its own with its share of the tests in a random order. Every test still runs once.
set(QF_TEST_SHARDS 4 CACHE STRING "Processes each test program is split into under the sanitizers")
function(qf_add_tests test_target)
  cmake_parse_arguments(QF "" "TIMEOUT" "" ${ARGN})
  set(timeout)
  set(whole_timeout)
  if(QF_TIMEOUT)
    set(timeout TIMEOUT ${QF_TIMEOUT})
    math(EXPR whole_seconds "${QF_TIMEOUT} * 4")
    set(whole_timeout TIMEOUT ${whole_seconds})
  endif()
  if(QF_SANITIZE)
    math(EXPR last "${QF_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(name ${test_target}.shard${shard})
      add_test(NAME ${name} COMMAND ${test_target} --gtest_shuffle WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QF_TEST=1;GTEST_TOTAL_SHARDS=${QF_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}"
        LABELS shuffled ${whole_timeout})
    endforeach()
    return()
  endif()
  gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QF_TEST=1" ${timeout})
  add_test(NAME ${test_target}.shuffled COMMAND ${test_target} --gtest_shuffle
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${test_target}.shuffled PROPERTIES ENVIRONMENT "QF_TEST=1" LABELS shuffled ${whole_timeout})
endfunction()

# barvell_include_root(TARGET FOLDER): TARGET and everything that links it may include
# "FOLDER/header.h" from src/FOLDER, and nothing else of src/. Each library gets a folder of its own
# in the build tree holding only a link to its source folder, so a library finds the headers of
# the libraries it links and no others: an include against the direction of the dependencies
# fails to compile.
function(barvell_include_root target folder)
  set(_root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${_root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${_root}/${folder} SYMBOLIC)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${_root})
  else()
    target_include_directories(${target} PUBLIC ${_root})
  endif()
endfunction()

# barvell_library(NAME DEPS...): a static library made of every source file of the calling folder.
function(barvell_library name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_sources)
    add_library(barvell_${name} STATIC ${_sources})
    target_link_libraries(barvell_${name} PUBLIC barvell_options ${ARGN})
  else()
    # A folder without sources yet still offers its headers and dependencies.
    add_library(barvell_${name} INTERFACE)
    target_link_libraries(barvell_${name} INTERFACE barvell_options ${ARGN})
  endif()
  barvell_include_root(barvell_${name} ${name})
endfunction()

# barvell_tests(NAME DEPS...): one test program made of every *_test.cpp of the calling folder.
function(barvell_tests name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name}_tests ${_sources})
  target_link_libraries(${name}_tests PRIVATE ${ARGN} barvell_test_support GTest::gtest GTest::gmock GTest::gtest_main
                                              barvell_options)
  target_compile_definitions(${name}_tests PRIVATE
    BARVELL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    BARVELL_BINARY="$<TARGET_FILE:barvell1d>")
  # Only the application's tests run the program itself.
  if(name STREQUAL "app")
    add_dependencies(${name}_tests barvell1d)
  endif()
  # Test names show the case names of parameterised suites, not the bytes of their parameters.
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS ${name})
endfunction()

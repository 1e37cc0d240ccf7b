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
endfunction()

# barvell_tests(NAME DEPS...): one test program made of every *_test.cpp of the calling folder.
function(barvell_tests name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name}_tests ${_sources})
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main barvell_options)
  target_compile_definitions(${name}_tests PRIVATE
    BARVELL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    BARVELL_BINARY="$<TARGET_FILE:barvell1d>")
  # Only the application's tests run the program itself.
  if(name STREQUAL "app")
    add_dependencies(${name}_tests barvell1d)
  endif()
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${name})
endfunction()

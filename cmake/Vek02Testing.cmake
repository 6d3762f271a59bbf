# Helpers that register test executables with CTest.
include(GoogleTest)
find_package(GTest REQUIRED)

# Test code is compiled at -O0, while the code under test keeps the
# libraries' -O2: about a quarter less compile time than -O1. Each kind of
# test program reuses precompiled headers made at -O0 (cmake/Vek02Pch.cmake).
function(vek02_test_optimisation target)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O0>)
  endif()
  # In a unity build a test fixture in an anonymous namespace sits in an
  # included file, which GCC warns about; the fixture is still local to the program.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# vek02_add_gtest(NAME name [GUI] SOURCES ... LIBS ...)
# A GoogleTest executable for code without widgets; every TEST becomes its own
# CTest entry. Its main() comes from tests/support (vek02_test_main, or with
# GUI vek02_test_main_gui for code that paints or lays out text). Discovery happens at test time, so building never runs Qt code.
function(vek02_add_gtest)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    set(main vek02_test_main_gui)
  else()
    set(main vek02_test_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock vek02_test_support ${main})
  target_precompile_headers(${T_NAME} REUSE_FROM vek02_pch_gtest)
  vek02_test_optimisation(${T_NAME})
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${T_NAME}."
    # One value per property: the discovery script would split a list.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "VEK02_BUILD_DIR=set:${CMAKE_BINARY_DIR}"
               TIMEOUT 120)
endfunction()

# vek02_add_qttest(NAME name SOURCES ... LIBS ...)
# A Qt Test executable for widget code, run on the offscreen platform.
function(vek02_add_qttest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
  # Header-only helpers of tests/support ("support/...") without the GoogleTest library.
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${T_NAME} REUSE_FROM vek02_pch_widgets_test)
  vek02_test_optimisation(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEK02_BUILD_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 300)
endfunction()

# vek02_add_qttests(NAME program PREFIX prefix SOURCES ... CLASSES ... LIBS ...)
# One Qt Test program for the widget tests of a folder: each file registers
# its class with VEK02_QTEST (tests/support/QtTestRegistry.h), and every class
# in CLASSES becomes the CTest entry <prefix>_<class>, which runs the program
# with the class name, so each class still runs in a process of its own.
function(vek02_add_qttests)
  cmake_parse_arguments(T "" "NAME;PREFIX" "SOURCES;CLASSES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vek02_qttest_main Qt6::Test)
  target_precompile_headers(${T_NAME} REUSE_FROM vek02_pch_widgets_test)
  vek02_test_optimisation(${T_NAME})
  foreach(class IN LISTS T_CLASSES)
    add_test(NAME ${T_PREFIX}_${class} COMMAND ${T_NAME} ${class})
    set_tests_properties(${T_PREFIX}_${class} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEK02_BUILD_DIR=${CMAKE_BINARY_DIR}"
      TIMEOUT 300)
  endforeach()
endfunction()

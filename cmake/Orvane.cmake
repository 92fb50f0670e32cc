# Common build rules for our own targets.

# Warnings (and -Werror in the ci preset) apply to our code only; Qt, pugixml and
# GoogleTest come in through imported targets, whose headers are system headers.
function(orv_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  # Key rows and other data tables are designated initialisers that leave fields at
  # their defaults on purpose; gcc warns for every omitted field (clang does not).
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-missing-field-initializers>)
  if(ORV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orv_library(NAME SHARED|STATIC SOURCES... [DEPS ...] [PRIVATE_DEPS ...])
# A platform layer. The layers stand in for the host's runtime packages, so every user
# in a process shares one copy of their singletons (transport, dialog service, caches).
# The SHARED layers are built into one shared library, liborv_platform.so (see
# orv_platform_library): NAME is what the others link to and NAME_objects holds its
# sources, for settings of its own compilation. One library rather than a dozen: a
# process that starts loads, maps and relocates it once, and looks each symbol of Qt up
# once, not once per layer. The layers' order of dependence stays in their DEPS.
function(orv_library name kind)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT kind STREQUAL "SHARED")
    add_library(${name} ${kind} ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    orv_target_defaults(${name})
    return()
  endif()
  get_property(layers GLOBAL PROPERTY ORV_PLATFORM_LAYERS)
  add_library(${name}_objects OBJECT ${A_SOURCES})
  target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR})
  orv_target_defaults(${name}_objects)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} INTERFACE orv_platform)
  # Compiled against the layers below and what they show their users; what it links
  # to outside our layers is linked into the platform library.
  foreach(scope PUBLIC PRIVATE)
    set(list ${A_DEPS})
    if(scope STREQUAL "PRIVATE")
      set(list ${A_PRIVATE_DEPS})
    endif()
    foreach(dep ${list})
      if(dep IN_LIST layers)
        target_link_libraries(${name}_objects ${scope} ${dep}_objects)
      else()
        target_link_libraries(${name}_objects ${scope} ${dep})
        set_property(GLOBAL APPEND PROPERTY ORV_PLATFORM_DEPS ${dep})
      endif()
    endforeach()
  endforeach()
  foreach(dep ${A_DEPS})
    target_link_libraries(${name} INTERFACE ${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ORV_PLATFORM_LAYERS ${name})
endfunction()

# liborv_platform.so: the objects of every SHARED layer, called once all are known.
function(orv_platform_library)
  get_property(layers GLOBAL PROPERTY ORV_PLATFORM_LAYERS)
  get_property(deps GLOBAL PROPERTY ORV_PLATFORM_DEPS)
  list(REMOVE_DUPLICATES deps)
  add_library(orv_platform SHARED)
  foreach(layer ${layers})
    target_sources(orv_platform PRIVATE $<TARGET_OBJECTS:${layer}_objects>)
  endforeach()
  target_link_libraries(orv_platform PRIVATE ${deps})
  # Its own calls bind inside it at link time instead of being looked up at every start
  # (nothing outside it defines a function of ours over it).
  target_link_options(orv_platform PRIVATE -Wl,-Bsymbolic-functions)
  orv_target_defaults(orv_platform)
endfunction()

# orv_test(NAME SOURCES... DEPS ... [NO_GUI])
# One GoogleTest executable; every test runs on Qt's offscreen platform with its own
# configuration directory (see tests/support/test_main.cpp).
function(orv_test name)
  if(NOT ORV_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} orv_testmain GTest::gtest GTest::gmock)
  orv_target_defaults(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# orv_page_library(NAME SOURCES... [DEPS ...] [TEST_DEPS ...])
# A library of settings pages: a static archive linked into liborvane.so. It links the
# page base, which brings every platform layer a page may call, so a page folder names
# only what lies outside it (the domain layer, another page folder). The folder's
# tests/ become NAME_tests, linked with the page-test kit.
function(orv_page_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;TEST_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orv_pages_base ${A_DEPS})
  orv_target_defaults(${name})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(tests)
    orv_test(${name}_tests SOURCES ${tests} DEPS ${name} orv_pages_testing ${A_TEST_DEPS})
  endif()
endfunction()

# orv_fuzzer(NAME SOURCES... DEPS ... [RUNS n])
# A libFuzzer target; with ORV_FUZZ it also becomes a short CTest run so CI exercises it.
function(orv_fuzzer name)
  if(NOT ORV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "RUNS" "SOURCES;DEPS" ${ARGN})
  if(NOT A_RUNS)
    set(A_RUNS 20000)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  orv_target_defaults(${name})
  add_test(NAME fuzz.${name} COMMAND ${name} -runs=${A_RUNS} -max_total_time=60)
  set_tests_properties(fuzz.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orv_benchmark(NAME SOURCES... DEPS ...)
function(orv_benchmark name)
  if(NOT ORV_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  orv_target_defaults(${name})
endfunction()

include(GoogleTest)

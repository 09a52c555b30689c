# One static library per subsystem folder, its sources found by glob so that
# adding a file never needs a CMake edit.
# EXCLUDE names sources (full paths) that another library of the folder builds.
function(vardelio_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.qrc)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  add_library(vardelio_${name} STATIC ${sources})
  if(NOT sources)
    target_sources(vardelio_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  target_include_directories(vardelio_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vardelio_${name} PUBLIC ${ARG_DEPENDS})
  target_compile_definitions(vardelio_${name} PUBLIC
      VARDELIO_VERSION="${PROJECT_VERSION}"
      VARDELIO_MAINTAINER_EMAIL="${VARDELIO_MAINTAINER_EMAIL}"
      VARDELIO_WEBSITE="${VARDELIO_WEBSITE}"
      VARDELIO_CONTACT_NAME="${VARDELIO_CONTACT_NAME}"
      VARDELIO_CONTACT_EMAIL="${VARDELIO_CONTACT_EMAIL}"
      VARDELIO_MAP_SERVICE="${VARDELIO_MAP_SERVICE}"
      VARDELIO_SEARCH_SERVICE="${VARDELIO_SEARCH_SERVICE}"
      VARDELIO_FORUM_HOST="${VARDELIO_FORUM_HOST}")
endfunction()

# Where the build stages the shipped tables and map (they are embedded in the
# executable from there); tests and benchmarks read them here, never from the
# application folder, which is the user's.
set(VARDELIO_SHIPPED_DIR ${CMAKE_BINARY_DIR}/shipped)

# Every test has a time limit, so that a hang fails by its name instead of
# running into the limit of the whole job; the sanitizers slow everything down.
if(VARDELIO_SANITIZE OR CMAKE_CROSSCOMPILING)
  set(VARDELIO_TEST_TIMEOUT 600)
else()
  set(VARDELIO_TEST_TIMEOUT 180)
endif()

# One test executable per subsystem, from tests/<name>/*.cpp.
function(vardelio_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE vardelio_testkit ${ARG_DEPENDS})
  target_compile_definitions(test_${name} PRIVATE
      VARDELIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      VARDELIO_BINARY_DIR="${PROJECT_BINARY_DIR}"
      VARDELIO_SHIPPED_DIR="${VARDELIO_SHIPPED_DIR}")
  # A cross build lists the tests through the emulator when ctest runs, not when it builds.
  # Qt on Windows logs to the debugger unless told otherwise; the tests read its messages on standard error.
  if(CMAKE_CROSSCOMPILING)
    set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
    set(environment "QT_QPA_PLATFORM=offscreen;QT_FORCE_STDERR_LOGGING=1")
  else()
    set(discovery DISCOVERY_TIMEOUT 60)
    set(environment "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(test_${name}
      ${discovery}
      PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${VARDELIO_TEST_TIMEOUT})
endfunction()

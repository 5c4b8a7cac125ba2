# The three kinds of target. Each takes every source file under its FOLDERS (default: the current folder),
# so adding a file never means editing a list. The fuzzers, at the end, are a fourth kind of one file each.
include(GoogleTest)

set(common_headers
    algorithm array charconv chrono cmath coroutine cstdint deque filesystem functional map memory mutex optional set
    span stdexcept string string_view typeindex unordered_map unordered_set utility variant vector
    boost/describe/enum.hpp glm/glm.hpp glm/gtc/quaternion.hpp)

# Parsing the system headers is most of the cost of a small file, so it is done once for all targets.
# target_precompile_headers would write the checkout's path into the result, and no two checkouts would share a
# ccache hit; compiling a system header with -include options gives the same bytes everywhere.
find_file(STDINT_HEADER stdint.h REQUIRED)
function(precompile name)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    get_directory_property(options COMPILE_OPTIONS)
    list(TRANSFORM ARGN PREPEND -include OUTPUT_VARIABLE includes)
    add_custom_command(OUTPUT ${name}.pch DEPFILE ${name}.d COMMENT "Precompiling ${name}"
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${flags} ${options} -DGTEST_HAS_PTHREAD=1 ${includes}
            -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${name}.d -x c++-header ${STDINT_HEADER} -o ${name}.pch
        VERBATIM)
    add_custom_target(${name} DEPENDS ${name}.pch)
endfunction()
precompile(common-headers ${common_headers})
precompile(test-headers ${common_headers} gtest/gtest.h gmock/gmock.h)

# A pattern for the files below a folder whose own name may hold what a pattern reads as a wildcard ("Games [old]").
function(glob_literal out folder)
    string(REGEX REPLACE "([[*?])" "[\\1]" pattern "${folder}")
    set(${out} "${pattern}" PARENT_SCOPE)
endfunction()

function(fill_target name headers)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "FOLDERS;EXCEPT;USES;PRIVATE")
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS .)
    endif()
    glob_literal(here ${CMAKE_CURRENT_SOURCE_DIR})
    set(patterns)
    foreach(folder ${ARG_FOLDERS})
        cmake_path(APPEND here ${folder} *.cpp OUTPUT_VARIABLE pattern)
        cmake_path(NORMAL_PATH pattern)
        list(APPEND patterns ${pattern})
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    foreach(pattern ${ARG_EXCEPT})
        list(FILTER sources EXCLUDE REGEX ${pattern})
    endforeach()
    target_sources(${name} PRIVATE ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    add_dependencies(${name} ${headers})
    target_compile_options(${name} PRIVATE -include-pch ${PROJECT_BINARY_DIR}/${headers}.pch)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/${headers}.pch)
    # Code outside src/ includes its own kind from the root: "tools/bot/Bot.h", "tests/model/battle/BoardTest.h".
    set(src ${PROJECT_SOURCE_DIR}/src)
    cmake_path(IS_PREFIX src ${CMAKE_CURRENT_SOURCE_DIR} in_src)
    if(NOT in_src)
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# ionweave_library(name [FOLDERS ...] [EXCEPT regex ...] [USES targets ...] [PRIVATE targets ...])
function(ionweave_library name)
    add_library(${name} STATIC)
    fill_target(${name} common-headers ${ARGN})
endfunction()

function(ionweave_program name)
    add_executable(${name})
    fill_target(${name} common-headers ${ARGN})
endfunction()

# Each test case runs in a process of its own, from the project's root, so that a failure names its test. The whole
# binary runs once more in one process, as someone would run it by hand, so that no test leans on what another left
# behind or on having the process to itself; `ctest -LE whole` leaves these runs out.
function(ionweave_tests name)
    add_executable(${name})
    fill_target(${name} test-headers ${ARGN})
    target_link_libraries(${name} PRIVATE GTest::gmock_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES LABELS whole)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(add_all_subdirectories)
    glob_literal(here ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${here}/*/CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# A fuzzer meets one input of an outside kind (a request, an answer, a content file, a save) and must come away with a
# clear error at worst. Under the fuzz preset it links with libFuzzer and hunts for inputs that break it
# (scripts/fuzz NAME); in every other build it replays the inputs kept beside it in corpus/NAME/, as one test.
option(IONWEAVE_FUZZ "Link the fuzzers with libFuzzer (the fuzz preset sets this)" OFF)
function(ionweave_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES")
    add_executable(fuzz-${name} ${name}.cpp)
    target_include_directories(fuzz-${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(fuzz-${name} PRIVATE ${ARG_USES})
    set_target_properties(fuzz-${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/fuzz)
    if(IONWEAVE_FUZZ)
        target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_sources(fuzz-${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/Replay.cpp)
        add_test(NAME fuzz.${name} COMMAND fuzz-${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

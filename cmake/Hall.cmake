# Helpers for the project's targets: unit tests, fuzz targets and benchmarks. Each links the
# engine's test hooks (engine_test_hooks), which nothing else links.
#
#   hall_gtest(<name> SOURCES ... [LIBS ...] [LABELS label])
#       A GoogleTest binary; each test case becomes one ctest entry (one label at most: the
#       binaries of HALL_THREADED_TESTS get "threaded").
#   hall_fuzz(<name> SOURCES ... [LIBS ...] [CORPUS dir])
#       A libFuzzer target with the fuzz preset. In every other build the same source is linked with
#       a small driver that runs each file of the corpus once, as a regression test.
#   hall_bench(<name> SOURCES ... [LIBS ...])
#       A Google Benchmark binary, run by `./hall bench`, not by ctest. Its entry point
#       (tests/support/BenchMain.cpp) finds the source tree's resources from any working folder.
#   hall_object_library(<name> SOURCES ... [DEPENDS <hall object libraries>...] [LIBS ...])
#       The objects of SOURCES as a link target: whatever links <name>, directly or through other
#       targets, links these objects and those of DEPENDS, and gets their include folders and LIBS.
#       (A plain object library's objects reach only the targets that link it directly; <name>
#       carries them as interface sources instead, and its objects are compiled as <name>_objs,
#       with the usage requirements of DEPENDS and LIBS.) Unlike a static library, nothing is left
#       out because no one calls it: the JNI entry points, which only the Java side calls, stay in.

# The test binaries whose tests run threads of their own (network loop, HTTP and download workers,
# the dev server): their tests carry the label "threaded", and the target hall_threaded_tests builds
# them all, so that CI can run them under ThreadSanitizer without building the rest.
set(HALL_THREADED_TESTS net_test core_plat_test core_web_test core_res_test engine_net_test engine_test
    gamemanager_test devserver_test devserver_client_test core_devconfig_test startscene_devserver_test)
if(NOT HALL_FUZZ)
    add_custom_target(hall_threaded_tests)
endif()

function(hall_gtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    if(HALL_FUZZ)
        return()
    endif()
    add_executable(${name} ${T_SOURCES})
    if(name IN_LIST HALL_THREADED_TESTS)
        set(T_LABELS threaded)
        add_dependencies(hall_threaded_tests ${name})
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} engine_test_hooks GTest::gmock GTest::gtest_main
        Threads::Threads)
    # One variable per ENVIRONMENT_MODIFICATION entry: a plain ENVIRONMENT list would be split
    # again when the test cases are discovered. The properties reach the discovered cases as one
    # flat list of names and values, so the labels (one value) come before the list value.
    set(props)
    if(T_LABELS)
        list(APPEND props LABELS "${T_LABELS}")
    endif()
    list(APPEND props ENVIRONMENT_MODIFICATION "HALL_SOURCE_DIR=set:${PROJECT_SOURCE_DIR};HALL_QUIET_LOG=set:1")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES ${props})
endfunction()

# The test cases of a binary that starts a Java VM in-process. The VM handles its own signals, so
# under AddressSanitizer the sanitizer leaves SIGSEGV to it and does not look for leaks at exit (the
# VM keeps its memory to the end). Each property holds one variable: a list value would be split
# when the tests are discovered.
function(hall_discover_jvm_tests name)
    set(props ENVIRONMENT "HALL_QUIET_LOG=1")
    if(HALL_SANITIZE STREQUAL "address")
        list(APPEND props ENVIRONMENT_MODIFICATION
            "ASAN_OPTIONS=set:handle_segv=0:allow_user_segv_handler=1:detect_leaks=0:abort_on_error=1")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES ${props})
endfunction()

function(hall_fuzz name)
    cmake_parse_arguments(T "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    if(HALL_FUZZ)
        add_executable(${name} ${T_SOURCES})
        target_link_libraries(${name} PRIVATE ${T_LIBS} engine_test_hooks)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzReplayMain.cpp)
        target_link_libraries(${name} PRIVATE ${T_LIBS} engine_test_hooks)
        if(T_CORPUS)
            add_test(NAME ${name}.corpus COMMAND ${name} ${T_CORPUS})
            set_tests_properties(${name}.corpus PROPERTIES LABELS fuzz)
        endif()
    endif()
endfunction()

function(hall_bench name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    if(HALL_FUZZ OR HALL_SANITIZE OR NOT HALL_BENCHMARKS)
        return()
    endif()
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/BenchMain.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} engine_test_hooks benchmark::benchmark)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/tests/support/BenchMain.cpp TARGET_DIRECTORY ${name}
        APPEND PROPERTY COMPILE_DEFINITIONS HALL_BUILT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY HALL_BENCHMARKS ${name})
endfunction()

function(hall_object_library name)
    cmake_parse_arguments(O "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
    add_library(${name}_objs OBJECT ${O_SOURCES})
    target_link_libraries(${name}_objs PUBLIC ${O_LIBS})
    foreach(dep ${O_DEPENDS})
        target_link_libraries(${name}_objs PUBLIC ${dep}_objs)
    endforeach()
    add_library(${name} INTERFACE)
    target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}_objs>)
    target_link_libraries(${name} INTERFACE ${name}_objs ${O_DEPENDS})
endfunction()

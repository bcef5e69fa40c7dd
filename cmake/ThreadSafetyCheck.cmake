# The lock rules of the system's sources, checked by clang's thread safety analysis:
#
#   cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json -DCLANGXX=<clang++> -DROOT=<root>
#         -P cmake/ThreadSafetyCheck.cmake
#
# Every source of Core/, Classes/ and lobbylayer/ of a class that holds a lock (see uses_locks) is
# compiled with clang++ -fsyntax-only -Wthread-safety
# -Werror=thread-safety and the build's own flags (include folders, definitions, standard), so a
# member declared GUARDED_BY a lock and used without it fails, whatever compiler builds the tree.
# Prints what clang says about each source that fails; prints a summary line otherwise.
cmake_minimum_required(VERSION 3.25)

file(READ "${COMPILE_COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")

include(${CMAKE_CURRENT_LIST_DIR}/QuotedIncludes.cmake)

# True when the source includes the lock header, or includes a header that does and whose name
# begins its own (GameManagerLogin.cpp and GameManager.h): the sources of the classes that hold
# locks, the only code that can reach the members those locks guard.
function(uses_locks source out)
    set(result FALSE)
    get_filename_component(stem "${source}" NAME_WE)
    hall_quoted_includes("${source}" targets)
    foreach(target IN LISTS targets)
        if(target STREQUAL "Core/util/MyMutex.h")
            set(result TRUE)
        else()
            get_filename_component(header "${target}" NAME_WE)
            string(FIND "${stem}" "${header}" at)
            if(at EQUAL 0)
                hall_quoted_includes("${ROOT}/${target}" inner)
                if("Core/util/MyMutex.h" IN_LIST inner)
                    set(result TRUE)
                endif()
            endif()
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

set(checked 0)
set(failed "")
foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    if(NOT file MATCHES "^${ROOT}/(Core|Classes|lobbylayer)/.*\\.cpp$")
        continue()
    endif()
    uses_locks("${file}" locks)
    if(NOT locks)
        continue()
    endif()
    string(JSON command GET "${commands}" ${i} command)
    string(JSON directory GET "${commands}" ${i} directory)
    separate_arguments(args UNIX_COMMAND "${command}")
    list(POP_FRONT args compiler)
    set(flags "")
    set(skip_next FALSE)
    foreach(arg IN LISTS args)
        if(skip_next)
            set(skip_next FALSE)
        elseif(arg STREQUAL "-o")
            set(skip_next TRUE)
        elseif(arg MATCHES "^-(c|Wall|Wextra|Werror)$")
        else()
            list(APPEND flags "${arg}")
        endif()
    endforeach()
    execute_process(COMMAND "${CLANGXX}" -fsyntax-only -Wthread-safety -Werror=thread-safety
                            -Wno-unknown-warning-option ${flags}
        WORKING_DIRECTORY "${directory}" RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
    math(EXPR checked "${checked} + 1")
    if(NOT rc EQUAL 0)
        file(RELATIVE_PATH name "${ROOT}" "${file}")
        list(APPEND failed "${name}")
        message("threads: ${name}:\n${text}")
    endif()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "threads: no source that uses a lock was found in ${COMPILE_COMMANDS}")
endif()
if(failed)
    list(LENGTH failed n)
    message(FATAL_ERROR "threads: the lock rules fail in ${n} of ${checked} sources: ${failed}")
endif()
message("threads: ${checked} sources that use locks keep the lock rules")

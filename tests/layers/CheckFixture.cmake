# Runs the layer check over a small tree that holds one wrong-way include of each kind (and some
# right-way ones) and compares its fault lines with the expected ones, in any order:
#
#   cmake -DCHECK=<LayerCheck.cmake> -DFIXTURE=<tree> -DEXPECTED=<file> -P CheckFixture.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "the layer check passed a tree with wrong-way includes:\n${out}${err}")
endif()

string(REPLACE "\n" ";" lines "${out}${err}")
set(got "")
foreach(line IN LISTS lines)
    if(line MATCHES "^layers: .*(layer above it|names no file|screens need only)")
        list(APPEND got "${line}")
    endif()
endforeach()
file(STRINGS ${EXPECTED} want)
list(SORT got)
list(SORT want)
if(NOT got STREQUAL want)
    string(REPLACE ";" "\n  " got_text "${got}")
    string(REPLACE ";" "\n  " want_text "${want}")
    message(FATAL_ERROR "the layer check's faults differ\nexpected:\n  ${want_text}\ngot:\n  ${got_text}")
endif()

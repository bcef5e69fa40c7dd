# The layers of the system and the direction of their includes, checked over the sources:
#
#   cmake -DROOT=<project root> -P cmake/LayerCheck.cmake
#
# The layers, bottom up, are those of cmake/Layers.cmake; a file may include files of its own layer
# and of the layers below it. Every generated "X.pb.h" belongs to the messages layer.
#
# Every quoted include must name a file from the project root or a generated message header.
# Besides, a header that screens include (under lobbylayer/ or Classes/GameLayer/, and the SDK
# facade) must not reach the connection layer (Core/net/) or the hall protocol's generated headers,
# directly or through other headers.
#
# Prints one line per fault and fails when there is any; prints a summary line otherwise.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
set(LAYER_NAMES ${HALL_LAYERS})
set(SCREEN_FACING_HEADERS Core/game/GameSDK.h)

file(GLOB_RECURSE SOURCES RELATIVE "${ROOT}" LIST_DIRECTORIES false
    "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp"
    "${ROOT}/Core/*.h" "${ROOT}/Core/*.cpp"
    "${ROOT}/Classes/*.h" "${ROOT}/Classes/*.cpp"
    "${ROOT}/lobbylayer/*.h" "${ROOT}/lobbylayer/*.cpp")
list(SORT SOURCES)
file(GLOB HALL_PROTOS RELATIVE "${ROOT}/Core/platmsg" "${ROOT}/Core/platmsg/*.proto")
file(GLOB TABLE_PROTOS RELATIVE "${ROOT}/Classes" "${ROOT}/Classes/*.proto")

# The layer index (0 = engine) of a file or include target, or -1 when it names none.
function(layer_of path out)
    set(index -1)
    if(path MATCHES "^([A-Za-z0-9_]+)\\.pb\\.h$")
        if("${CMAKE_MATCH_1}.proto" IN_LIST HALL_PROTOS OR "${CMAKE_MATCH_1}.proto" IN_LIST TABLE_PROTOS)
            set(index 1)
        endif()
    elseif(EXISTS "${ROOT}/${path}")
        hall_layer_of("${path}" name)
        if(name)
            list(FIND LAYER_NAMES ${name} index)
        endif()
    endif()
    set(${out} ${index} PARENT_SCOPE)
endfunction()

# The quoted includes of a file of the tree.
include(${CMAKE_CURRENT_LIST_DIR}/QuotedIncludes.cmake)
function(includes_of path out)
    hall_quoted_includes("${ROOT}/${path}" result)
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(FAULTS 0)
macro(fault text)
    message("layers: ${text}")
    math(EXPR FAULTS "${FAULTS} + 1")
endmacro()

# Direction of every include.
set(SCREEN_HEADERS ${SCREEN_FACING_HEADERS})
foreach(file IN LISTS SOURCES)
    layer_of("${file}" own)
    list(GET LAYER_NAMES ${own} own_name)
    if(file MATCHES "^(lobbylayer|Classes/GameLayer)/.*\\.h$")
        list(APPEND SCREEN_HEADERS "${file}")
    endif()
    includes_of("${file}" targets)
    foreach(target IN LISTS targets)
        layer_of("${target}" theirs)
        if(theirs EQUAL -1)
            fault("${file} includes \"${target}\", which names no file from the project root")
        elseif(theirs GREATER own)
            list(GET LAYER_NAMES ${theirs} their_name)
            fault("${file} (${own_name}) includes ${target} (${their_name}), a layer above it")
        endif()
    endforeach()
endforeach()

# What the headers that screens include reach.
foreach(header IN LISTS SCREEN_HEADERS)
    set(seen "")
    set(work "${header}")
    string(MAKE_C_IDENTIFIER "${header}" hid)
    set(via_${hid} "")
    while(work)
        list(POP_FRONT work current)
        string(MAKE_C_IDENTIFIER "${current}" cid)
        includes_of("${current}" targets)
        foreach(target IN LISTS targets)
            if(target IN_LIST seen)
                continue()
            endif()
            list(APPEND seen "${target}")
            string(MAKE_C_IDENTIFIER "${target}" tid)
            set(via_${tid} "${via_${cid}}${current} -> ")
            set(bad FALSE)
            if(target MATCHES "^Core/net/")
                set(bad TRUE)
            elseif(target MATCHES "^([A-Za-z0-9_]+)\\.pb\\.h$")
                if("${CMAKE_MATCH_1}.proto" IN_LIST HALL_PROTOS)
                    set(bad TRUE)
                endif()
            endif()
            if(bad)
                fault("${header} reaches ${target} (${via_${tid}}${target}): screens need only the game manager's interface, records and event ids")
            elseif(EXISTS "${ROOT}/${target}")
                list(APPEND work "${target}")
            endif()
        endforeach()
    endwhile()
endforeach()

list(LENGTH SOURCES checked)
if(FAULTS GREATER 0)
    message(FATAL_ERROR "layers: ${FAULTS} wrong-way include(s) in ${checked} files")
endif()
message("layers: ${checked} files, every include points down")

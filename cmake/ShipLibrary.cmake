# The library as it ships, made from the build's libgamecore.so, and its check. Run as a script:
#
#   cmake -DMODE=make  -DLIBRARY=<built .so> -DSHIP_DIR=<dir> -DOBJCOPY=<objcopy> -P ShipLibrary.cmake
#   cmake -DMODE=check -DSHIP_DIR=<dir> -DOBJCOPY=<objcopy> -DREADELF=<readelf> -DMAX_BYTES=<n> -P ShipLibrary.cmake
#   cmake -DMODE=symbols -DSHIP_DIR=<dir> -DREADELF=<readelf> -DTABLE=<file> -P ShipLibrary.cmake
#
# make writes, in SHIP_DIR:
#   libgamecore.so                       stripped of its debug information and local symbols, with
#                                        a debug link naming libgamecore.so.debug
#   debug/.build-id/xx/yyyy.debug        the debug information alone, named by the library's build
#                                        id (xx its first byte in hex, yyyy the rest), where a
#                                        debugger looks in its debug-file directory
#   libgamecore.so.debug                 a link to that file, for the debug link beside the library
# check fails unless the shipped library is under MAX_BYTES, carries no debug sections, still
# exports the JNI entry points, and its debug file is found by its build id. symbols fails unless the
# shipped library's defined dynamic symbols are exactly the names of TABLE (one a line), naming each
# one missing or extra.

# The build id of an ELF file in hex, from its .note.gnu.build-id (a 16-byte note header, then the id).
function(ship_build_id file out)
    set(note ${SHIP_DIR}/build-id.note)
    execute_process(COMMAND ${OBJCOPY} --dump-section .note.gnu.build-id=${note} ${file} ${SHIP_DIR}/build-id.tmp
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    file(REMOVE ${SHIP_DIR}/build-id.tmp)
    if(NOT rc EQUAL 0 OR NOT EXISTS ${note})
        message(FATAL_ERROR "${file} has no build id (link it with --build-id): ${err}")
    endif()
    file(READ ${note} id HEX OFFSET 16)
    file(REMOVE ${note})
    set(${out} ${id} PARENT_SCOPE)
endfunction()

function(ship_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed: ${err}")
    endif()
endfunction()

if(MODE STREQUAL "make")
    file(MAKE_DIRECTORY ${SHIP_DIR})
    ship_build_id(${LIBRARY} id)
    string(SUBSTRING ${id} 0 2 head)
    string(SUBSTRING ${id} 2 -1 rest)
    set(debug_dir ${SHIP_DIR}/debug/.build-id/${head})
    # Debug files of earlier builds are dropped: the folder holds the shipped library's only.
    file(REMOVE_RECURSE ${SHIP_DIR}/debug)
    file(MAKE_DIRECTORY ${debug_dir})
    set(debug_file ${debug_dir}/${rest}.debug)
    ship_run(${OBJCOPY} --only-keep-debug --compress-debug-sections ${LIBRARY} ${debug_file})
    file(CREATE_LINK debug/.build-id/${head}/${rest}.debug ${SHIP_DIR}/libgamecore.so.debug SYMBOLIC)
    # The debug link's checksum is of the debug file: objcopy reads it through the link beside it.
    ship_run(${OBJCOPY} --strip-unneeded --remove-section=.comment
        --add-gnu-debuglink=${SHIP_DIR}/libgamecore.so.debug ${LIBRARY} ${SHIP_DIR}/libgamecore.so.tmp)
    file(RENAME ${SHIP_DIR}/libgamecore.so.tmp ${SHIP_DIR}/libgamecore.so)
elseif(MODE STREQUAL "check")
    set(shipped ${SHIP_DIR}/libgamecore.so)
    if(NOT EXISTS ${shipped})
        message(FATAL_ERROR "no shipped library at ${shipped}")
    endif()
    file(SIZE ${shipped} bytes)
    message(STATUS "shipped ${shipped}: ${bytes} bytes (limit ${MAX_BYTES})")
    if(bytes GREATER_EQUAL MAX_BYTES)
        message(FATAL_ERROR "the shipped library is ${bytes} bytes, not under ${MAX_BYTES}")
    endif()
    execute_process(COMMAND ${READELF} -S -W ${shipped} OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR sections MATCHES "\\.debug_" OR NOT sections MATCHES "\\.gnu_debuglink")
        message(FATAL_ERROR "the shipped library carries debug sections or lacks its debug link")
    endif()
    execute_process(COMMAND ${READELF} --dyn-syms -W ${shipped} OUTPUT_VARIABLE symbols)
    if(NOT symbols MATCHES "Java_[A-Za-z0-9_]+")
        message(FATAL_ERROR "the shipped library exports no JNI entry point")
    endif()
    ship_build_id(${shipped} id)
    string(SUBSTRING ${id} 0 2 head)
    string(SUBSTRING ${id} 2 -1 rest)
    set(debug_file ${SHIP_DIR}/debug/.build-id/${head}/${rest}.debug)
    if(NOT EXISTS ${debug_file})
        message(FATAL_ERROR "no debug file for build id ${id} at ${debug_file}")
    endif()
    execute_process(COMMAND ${READELF} -S -W ${debug_file} OUTPUT_VARIABLE debug_sections)
    if(NOT debug_sections MATCHES "\\.debug_info")
        message(FATAL_ERROR "${debug_file} holds no debug information")
    endif()
    file(SIZE ${debug_file} debug_bytes)
    message(STATUS "debug file ${debug_file}: ${debug_bytes} bytes")
elseif(MODE STREQUAL "symbols")
    # readelf's columns: Num: Value Size Type Bind Vis Ndx Name. An export is a global (or weak)
    # symbol with a section index; the local section symbols some targets' linkers add (aarch64's
    # .init, .data) export nothing.
    execute_process(COMMAND ${READELF} --dyn-syms -W ${SHIP_DIR}/libgamecore.so OUTPUT_VARIABLE out
        RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "cannot read the dynamic symbols of ${SHIP_DIR}/libgamecore.so")
    endif()
    string(REPLACE "\n" ";" rows "${out}")
    set(exported)
    foreach(row IN LISTS rows)
        if(row MATCHES "^ *[0-9]+: +[0-9a-f]+ +[0-9]+ +[A-Z_]+ +(GLOBAL|WEAK|UNIQUE) +[A-Z_]+ +([0-9]+) +([^ @]+)")
            list(APPEND exported ${CMAKE_MATCH_3})
        endif()
    endforeach()
    file(STRINGS ${TABLE} expected REGEX "^[A-Za-z_]")
    list(SORT exported)
    list(SORT expected)
    set(extra ${exported})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    if(exported)
        list(REMOVE_ITEM missing ${exported})
    endif()
    list(LENGTH exported count)
    message(STATUS "the shipped library exports ${count} symbols")
    if(extra OR missing)
        list(JOIN extra "\n  " extra_text)
        list(JOIN missing "\n  " missing_text)
        message(FATAL_ERROR "the shipped library's exports differ from ${TABLE}\n"
            "exported but not in the table:\n  ${extra_text}\nin the table but not exported:\n  ${missing_text}")
    endif()
else()
    message(FATAL_ERROR "MODE must be make, check or symbols")
endif()

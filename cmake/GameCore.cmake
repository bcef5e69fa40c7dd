# The system itself: every source under Classes/, Core/ and lobbylayer/, one link target a layer
# (cmake/Layers.cmake): gamecore_core, gamecore_table, gamecore_hall, gamecore_scenes and
# gamecore_startup, each linking only the layers below it (the engine and the messages under them
# all), so that a call up a layer fails the build. A test links the layers it tests. The sum of the
# layers is packed as the shared library libgamecore.so (what an application loads) and a static
# library of the same code. Each layer is an object library (cmake/Hall.cmake's
# hall_object_library), so nothing registered at load is dropped. The test host loads a library of
# its own made from the same objects with its automation added (host/CMakeLists.txt), so the shipped
# one carries no test hook.

# gamecore_shared_library(<target> EXPORTS <version script> SOURCES ... LIBS ...): a shared library
# of the system's objects (every layer) and the given sources, exporting only what the version
# script names, leaving no symbol undefined, with only the libraries it uses recorded as needed at
# load, and a build id, by which a debugger finds its separate debug file.
function(gamecore_shared_library target)
    cmake_parse_arguments(L "" "EXPORTS" "SOURCES;LIBS" ${ARGN})
    add_library(${target} SHARED ${L_SOURCES})
    target_link_libraries(${target} PRIVATE gamecore_startup ${L_LIBS})
    target_link_options(${target} PRIVATE -Wl,--as-needed -Wl,--build-id=sha1
        -Wl,--version-script=${L_EXPORTS})
    if(NOT HALL_FUZZ)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${L_EXPORTS})
endfunction()

include(${PROJECT_SOURCE_DIR}/cmake/Layers.cmake)
set(GAMECORE_LAYERS core table hall scenes startup)
file(GLOB_RECURSE GAMECORE_SOURCES RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/Classes/*.cpp
    ${PROJECT_SOURCE_DIR}/Core/*.cpp
    ${PROJECT_SOURCE_DIR}/lobbylayer/*.cpp)
# The messages' helpers (the messages layer) are compiled into the gamemsg library
# (Core/platmsg/CMakeLists.txt).
foreach(source ${GAMECORE_SOURCES})
    hall_layer_of(${source} layer)
    list(APPEND GAMECORE_${layer}_SOURCES ${PROJECT_SOURCE_DIR}/${source})
endforeach()

if(GAMECORE_SOURCES)
    set(below LIBS engine gamemsg LibXml2::LibXml2 PkgConfig::JSONCPP CURL::libcurl hall_jni_headers
        Threads::Threads)
    foreach(layer ${GAMECORE_LAYERS})
        hall_object_library(gamecore_${layer} SOURCES ${GAMECORE_${layer}_SOURCES} ${below})
        set(below DEPENDS gamecore_${layer})
    endforeach()
    # Every include is written from the project root, so each one says where it points.
    target_include_directories(gamecore_core_objs PUBLIC ${PROJECT_SOURCE_DIR})

    # Each layer with those below it linked as a shared library that may leave no symbol undefined:
    # a call up a layer fails here, before any test links. The top one is libgamecore.so itself
    # (gamecore_shared_library). Not with the fuzz preset: clang leaves a shared library's sanitizer
    # symbols to the program.
    if(NOT HALL_FUZZ)
        foreach(layer core table hall scenes)
            add_library(gamecore_${layer}_linkcheck SHARED)
            target_link_libraries(gamecore_${layer}_linkcheck PRIVATE gamecore_${layer})
            target_link_options(gamecore_${layer}_linkcheck PRIVATE -Wl,--no-undefined -Wl,--strip-debug)
        endforeach()
    endif()

    # The library as an application loads it: its dynamic symbols are the JNI entry points alone
    # (cmake/gamecore.map; the test gamecore.exported_symbols holds them to cmake/ShippedSymbols.txt).
    gamecore_shared_library(gamecore EXPORTS ${PROJECT_SOURCE_DIR}/cmake/gamecore.map)

    # The library as it ships (build/<preset>/ship/): stripped, its debug information in a file of
    # its own named by build id (cmake/ShipLibrary.cmake), and a test that it stays under 5 MB. The
    # sanitizer and fuzz builds ship nothing.
    if(NOT HALL_SANITIZE AND NOT HALL_FUZZ)
        set(GAMECORE_SHIP_DIR ${PROJECT_BINARY_DIR}/ship)
        add_custom_command(OUTPUT ${GAMECORE_SHIP_DIR}/libgamecore.so
            BYPRODUCTS ${GAMECORE_SHIP_DIR}/libgamecore.so.debug
            COMMAND ${CMAKE_COMMAND} -DMODE=make -DLIBRARY=$<TARGET_FILE:gamecore> -DSHIP_DIR=${GAMECORE_SHIP_DIR}
                -DOBJCOPY=${CMAKE_OBJCOPY} -P ${PROJECT_SOURCE_DIR}/cmake/ShipLibrary.cmake
            DEPENDS gamecore ${PROJECT_SOURCE_DIR}/cmake/ShipLibrary.cmake
            COMMENT "Stripping libgamecore.so into ship/, its debug information by build id"
            VERBATIM)
        add_custom_target(gamecore_ship ALL DEPENDS ${GAMECORE_SHIP_DIR}/libgamecore.so)
        add_test(NAME gamecore.shipped_size
            COMMAND ${CMAKE_COMMAND} -DMODE=check -DSHIP_DIR=${GAMECORE_SHIP_DIR} -DOBJCOPY=${CMAKE_OBJCOPY}
                -DREADELF=${CMAKE_READELF} -DMAX_BYTES=5242880 -P ${PROJECT_SOURCE_DIR}/cmake/ShipLibrary.cmake)
        # The shipped library's defined dynamic symbols, against the fixed table.
        add_test(NAME gamecore.exported_symbols
            COMMAND ${CMAKE_COMMAND} -DMODE=symbols -DSHIP_DIR=${GAMECORE_SHIP_DIR} -DREADELF=${CMAKE_READELF}
                -DTABLE=${PROJECT_SOURCE_DIR}/cmake/ShippedSymbols.txt -P ${PROJECT_SOURCE_DIR}/cmake/ShipLibrary.cmake)
    endif()
    add_library(gamecore_static STATIC)
    target_link_libraries(gamecore_static PRIVATE gamecore_startup)
endif()

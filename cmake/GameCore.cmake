# The system itself: every source under Classes/, Core/ and lobbylayer/, compiled once into an object
# library, then packed as the shared library libgamecore.so (what an application loads) and a static
# library of the same code. Tests link the object library, so nothing registered at load is dropped.
# The test host loads a library of its own made from the same objects with its automation added
# (host/CMakeLists.txt), so the shipped one carries no test hook.

# gamecore_shared_library(<target> EXPORTS <version script> SOURCES ... LIBS ...): a shared library
# of the system's objects and the given sources, exporting only what the version script names, with
# only the libraries it uses recorded as needed at load, and a build id, by which a debugger finds
# its separate debug file.
function(gamecore_shared_library target)
    cmake_parse_arguments(L "" "EXPORTS" "SOURCES;LIBS" ${ARGN})
    add_library(${target} SHARED $<TARGET_OBJECTS:gamecore_objs> ${L_SOURCES})
    target_link_libraries(${target} PUBLIC gamecore_objs PRIVATE ${L_LIBS})
    target_link_options(${target} PRIVATE -Wl,--as-needed -Wl,--build-id=sha1
        -Wl,--version-script=${L_EXPORTS})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${L_EXPORTS})
endfunction()
file(GLOB_RECURSE GAMECORE_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/Classes/*.cpp
    ${PROJECT_SOURCE_DIR}/Core/*.cpp
    ${PROJECT_SOURCE_DIR}/lobbylayer/*.cpp)
# The messages' helpers are compiled into the gamemsg library (Core/platmsg/CMakeLists.txt).
list(FILTER GAMECORE_SOURCES EXCLUDE REGEX "/Core/platmsg/")

if(GAMECORE_SOURCES)
    add_library(gamecore_objs OBJECT ${GAMECORE_SOURCES})
    # Every include is written from the project root, so each one says where it points.
    target_include_directories(gamecore_objs PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(dep engine gamemsg)
        if(TARGET ${dep})
            target_link_libraries(gamecore_objs PUBLIC ${dep})
        endif()
    endforeach()
    target_link_libraries(gamecore_objs PUBLIC LibXml2::LibXml2 PkgConfig::JSONCPP CURL::libcurl
        hall_jni_headers Threads::Threads)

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
    add_library(gamecore_static STATIC $<TARGET_OBJECTS:gamecore_objs>)
    target_link_libraries(gamecore_static PUBLIC gamecore_objs)
endif()

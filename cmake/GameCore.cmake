# The system itself: every source under Classes/, Core/ and lobbylayer/, compiled once into an object
# library, then packed as the shared library libgamecore.so (what the host loads) and a static
# library of the same code. Tests link the object library, so nothing registered at load is dropped.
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

    add_library(gamecore SHARED $<TARGET_OBJECTS:gamecore_objs>)
    target_link_libraries(gamecore PUBLIC gamecore_objs)
    # Only the libraries whose symbols the code uses are recorded as needed at load, and the library
    # carries a build id, by which a debugger finds its separate debug file.
    target_link_options(gamecore PRIVATE -Wl,--as-needed -Wl,--build-id=sha1)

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
    endif()
    add_library(gamecore_static STATIC $<TARGET_OBJECTS:gamecore_objs>)
    target_link_libraries(gamecore_static PUBLIC gamecore_objs)
endif()

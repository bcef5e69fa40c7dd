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
        protobuf::libprotobuf hall_jni_headers Threads::Threads)

    add_library(gamecore SHARED $<TARGET_OBJECTS:gamecore_objs>)
    target_link_libraries(gamecore PUBLIC gamecore_objs)
    add_library(gamecore_static STATIC $<TARGET_OBJECTS:gamecore_objs>)
    target_link_libraries(gamecore_static PUBLIC gamecore_objs)
endif()

# Third-party code, all from Debian's packages, found with CMake's own modules or pkg-config.
#
# What libgamecore.so itself needs comes first: with HALL_LIBRARY_ONLY that is all that is looked
# for. The rest serves the tests, the benchmarks, the dev server and the Java host.

# The library's own dependencies.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Protobuf REQUIRED)
find_package(CURL REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

# JNI headers only: the library runs inside the host's Java VM and must not link libjvm itself.
# With the Java host they are the JDK's (tests that start a VM of their own link JNI::JVM); without
# it, Android's own jni.h (Debian's android-libnativehelper-dev), the header a phone build uses.
if(HALL_JAVA)
    find_package(Java 17 REQUIRED COMPONENTS Development)
    find_package(JNI REQUIRED)
    include(UseJava)
    set(HALL_JNI_INCLUDE_DIRS ${JNI_INCLUDE_DIRS})
else()
    find_path(HALL_JNI_INCLUDE_DIR jni.h PATH_SUFFIXES android/nativehelper REQUIRED
        DOC "A folder holding jni.h")
    set(HALL_JNI_INCLUDE_DIRS ${HALL_JNI_INCLUDE_DIR})
endif()
add_library(hall_jni_headers INTERFACE)
target_include_directories(hall_jni_headers INTERFACE ${HALL_JNI_INCLUDE_DIRS})

if(HALL_LIBRARY_ONLY)
    return()
endif()

# The tests, the benchmarks and the dev server.
find_package(GTest REQUIRED)
include(GoogleTest)
if(HALL_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

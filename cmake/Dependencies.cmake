# Third-party code, all from Debian's packages, found with CMake's own modules or pkg-config.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Protobuf REQUIRED)
find_package(CURL REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED)
include(UseJava)
include(GoogleTest)

pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# JNI headers only: the library runs inside the host's Java VM and must not link libjvm itself.
# Tests that start a VM of their own link JNI::JNI.
add_library(hall_jni_headers INTERFACE)
target_include_directories(hall_jni_headers INTERFACE ${JNI_INCLUDE_DIRS})

# Cross build for 64-bit ARM Linux with Debian's aarch64 toolchain (g++-aarch64-linux-gnu) and the
# arm64 builds of the dependencies, installed beside the machine's own as multiarch packages
# (headers in /usr/include, libraries in /usr/lib/aarch64-linux-gnu). Programs built here run
# under user-mode emulation (qemu-aarch64), which ctest puts before each test command.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# pkg-config reads the arm64 packages' files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Libraries and headers of the target; the build's own tools (protoc) from the machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

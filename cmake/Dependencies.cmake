# Every outside library the project uses; all come from Debian packages (scripts/setup).
find_package(Threads REQUIRED)
find_package(Protobuf REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(tsl-ordered-map REQUIRED)
find_package(CLI11 REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(Boost 1.74 REQUIRED)  # header-only: Beast serves the local server's HTTP
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

# Header-only libraries without CMake packages on Debian.
add_library(ulmarch_asio INTERFACE)
target_compile_definitions(ulmarch_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(ulmarch_asio INTERFACE Threads::Threads)

add_library(ulmarch_httplib INTERFACE)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
target_include_directories(ulmarch_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(ulmarch_httplib INTERFACE Threads::Threads)
# Debian's compiled cpp-httplib is built with these (its pkg-config Cflags); a consumer without them
# sees other class layouts than the library's code and corrupts memory.
target_compile_definitions(ulmarch_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT
                           CPPHTTPLIB_BROTLI_SUPPORT)
find_library(BROTLIDEC_LIB brotlidec)
find_library(BROTLIENC_LIB brotlienc)
target_link_libraries(ulmarch_httplib INTERFACE OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB ${BROTLIDEC_LIB} ${BROTLIENC_LIB})

find_path(RECAST_INCLUDE_DIR NAMES Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIB Recast)
find_library(DETOUR_LIB Detour)
find_library(DETOURCROWD_LIB DetourCrowd)
add_library(ulmarch_recast INTERFACE)
if(RECAST_LIB AND DETOUR_LIB)
  target_include_directories(ulmarch_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(ulmarch_recast INTERFACE ${DETOURCROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
endif()

# Bullet's collision part: the engine's colliders, queries and character controller.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Every third-party library comes from Debian packages installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(Protobuf REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

add_library(kestrel_deps INTERFACE)
target_include_directories(kestrel_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(kestrel_deps INTERFACE
  Threads::Threads SQLite::SQLite3 fmt::fmt spdlog::spdlog CLI11::CLI11 glm::glm
  protobuf::libprotobuf CURL::libcurl ${BULLET_LIBRARIES}
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::EPOXY
  PkgConfig::JSONCPP PkgConfig::HTTPLIB PkgConfig::STB PkgConfig::IMGUI)
target_compile_definitions(kestrel_deps INTERFACE SPDLOG_FMT_EXTERNAL GLM_FORCE_CXX17)

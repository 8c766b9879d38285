# kx_kit: virtual buffers, 2D primitives, pictures (PCX, BMP, JPEG) and fonts, all on the CPU.
find_package(Freetype REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KX_TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

kx_library(kx_kit SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Avi.cpp
  DEPS kx_files
  PRIVATE_DEPS Freetype::Freetype PkgConfig::KX_TURBOJPEG)

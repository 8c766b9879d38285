# The kit's 3D side: the interface with our own rasteriser (kx_kit3d) and the OpenGL back-end of
# the Kestrix_D3D build (kx_kit3d_gl), chosen at link time by the program.
find_package(Threads REQUIRED)
kx_library(kx_kit3d SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Kit3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Kit3DSoftware.cpp
  DEPS kx_kit Threads::Threads)

find_package(OpenGL REQUIRED)
kx_library(kx_kit3d_gl SOURCES ${CMAKE_CURRENT_LIST_DIR}/Kit3DOpenGL.cpp DEPS kx_kit3d)
target_include_directories(kx_kit3d_gl PRIVATE ${OPENGL_INCLUDE_DIR})

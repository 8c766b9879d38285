kx_test(kit3d_test LABEL unit SOURCES ${CMAKE_CURRENT_LIST_DIR}/Kit3DTest.cpp DEPS kx_kit3d)

find_package(SDL2 REQUIRED)
kx_test(kit3d_gui_test LABEL gui SOURCES ${CMAKE_CURRENT_LIST_DIR}/Kit3DGuiTest.cpp
  DEPS kx_kit3d kx_kit3d_gl SDL2::SDL2 ENV SDL_VIDEODRIVER=offscreen)

kx_test(test_kit2d LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BufferTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DrawTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PicturesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FontsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AviTest.cpp
  DEPS kx_kit)

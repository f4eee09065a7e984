# The palette editor's engine: builder, editor state, ".pal" files, throttle.
sg_test(test_picture_palette
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PaletteBuilderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaletteEditorModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaletteFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecolourThrottleTest.cpp
  LIBS sg_picture)

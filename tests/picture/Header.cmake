# What a picture file's size and header say before it is loaded.
sg_test(test_picture_header
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PictureFileHeaderTest.cpp
  LIBS sg_picture)

sg_test(test_picture_document
  SOURCES PictureDocumentTest.cpp GeometryToolsTest.cpp
  LIBS sg_picture)
sg_test(test_picture_view
  SOURCES ViewZoomTest.cpp
  LIBS sg_picture)

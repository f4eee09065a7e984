sg_test(test_picture_print SOURCES PrintGeometryTest.cpp LIBS sg_picture)

# Straightening slanted pictures, and PNG files through libpng.
sg_test(test_picture_straighten SOURCES StraightenTest.cpp SlantedChart.cpp LIBS sg_picture)
sg_test(test_picture_png SOURCES PngWriteTest.cpp LIBS sg_picture)

# Straightening and PNG writing on a full 1280 x 2400 chart.
sg_bench(bench_picture_straighten
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StraightenBench.cpp ${PROJECT_SOURCE_DIR}/tests/picture/SlantedChart.cpp
  LIBS sg_picture)
target_include_directories(bench_picture_straighten PRIVATE ${PROJECT_SOURCE_DIR}/tests/picture)

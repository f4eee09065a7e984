# The palette editor: one slider step (rebuild, display strip, settings).
sg_bench(bench_picture_palette SOURCES ${CMAKE_CURRENT_LIST_DIR}/PaletteBench.cpp LIBS sg_picture)

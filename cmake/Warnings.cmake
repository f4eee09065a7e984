# Warnings on everywhere, and the arithmetic exactly as written: no fused
# multiply-add contraction, so single/double precision steps round where the
# source says they do.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -ffp-contract=off)

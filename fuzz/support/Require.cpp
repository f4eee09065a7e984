#include "support/Require.h"

#include <cstdio>
#include <cstdlib>

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "Broken property: %s\n", what);
  std::abort();
}

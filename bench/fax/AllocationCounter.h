#pragma once
// Counts every allocation made through operator new in this program, so a
// benchmark can show that the code it times allocates nothing.

long AllocationsSoFar();

#pragma once
// Counts calls of the global operator new in this program (it replaces it), so a benchmark can
// tell how many heap allocations a piece of code makes.

// Allocations through operator new since the program started.
long heap_allocations();

// The classes that registered themselves for creation by their stored name,
// for code that must reach every storable class (the class tables of tests,
// type caches).
#pragma once
#include <vector>

struct CRuntimeClass;

// Every registered class, ordered by name.
std::vector<const CRuntimeClass*> RegisteredClasses();

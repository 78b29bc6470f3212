#include "library/systemthreads.h"

int GetSystemThreadCount() { return 0; }
void ReloadSystemThreads() {}
const ThreadRecord* GetSystemThread(int) { return nullptr; }

// The system thread list: the thread table the program offers for new
// designs. No thread library is read yet, so the list is empty.
#pragma once
#include "foundation/threadrecord.h"

int GetSystemThreadCount();
// Reloads the list from the thread library.
void ReloadSystemThreads();
// Entry i, or null outside the list.
const ThreadRecord* GetSystemThread(int i);

// The system thread list: the program's own default thread table of 20
// plain colours, which every new design's thread table starts with.
#pragma once
#include "foundation/threadrecord.h"

int GetSystemThreadCount();
// Loads the rows again, their descriptions and brand in the words of the
// active language.
void ReloadSystemThreads();
// Entry i, or null outside the list.
const ThreadRecord* GetSystemThread(int i);

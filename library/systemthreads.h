// The program's two built-in thread tables: the default table of 20 plain
// colours, which every new design's thread table starts with, and a thread
// maker's colour card of 28 "Isacord 30" colours. Their descriptions, and the
// default table's brand, are words of the active language.
#pragma once
#include "foundation/threadrecord.h"

// Loads the texts of both tables again from the string table.
void LoadDefaultThreadTableNames();
const ThreadList& DefaultThreadTable();
const ThreadList& MakerThreadTable();
// The name under which the maker's table is offered.
const char* MakerThreadTableName();

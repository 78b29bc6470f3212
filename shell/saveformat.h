// The format chosen for the next save (-1: none): the Save As dialog sets
// it before the save that it triggers and clears it afterwards.
#pragma once

class CStitchoraApp;

namespace saveformat {
int Get();
void Set(int code);
void Clear();
}  // namespace saveformat

// Direct port byte access. User programs here cannot touch I/O ports, so both
// functions answer as on a system that forbids it and never need elevated
// rights: a read gives 0, a write writes nothing and gives the port number.
#pragma once

int ReadPortByte(unsigned short port);
int WritePortByte(unsigned short port, int value);

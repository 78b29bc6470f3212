#include "stitch/portio.h"

int ReadPortByte(unsigned short /*port*/) { return 0; }

int WritePortByte(unsigned short port, int /*value*/) { return port; }

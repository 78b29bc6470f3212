/*
 * Hands port bytes, masked to eight bits, to the device behind one shared pointer, which is
 * swapped but never deleted here.
 */
#include "stitch/portio.h"

namespace {
IPortDevice* g_portDevice = nullptr;
}

int ReadPortByte(unsigned short port) { return g_portDevice ? g_portDevice->Read(port) & 0xFF : 0; }

int WritePortByte(unsigned short port, int value) {
    if (g_portDevice) g_portDevice->Write(port, value & 0xFF);
    return port;
}

IPortDevice* SetPortDevice(IPortDevice* device) {
    IPortDevice* old = g_portDevice;
    g_portDevice = device;
    return old;
}

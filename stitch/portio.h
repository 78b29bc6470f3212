// Direct port byte access. User programs here cannot touch I/O ports, so both
// functions answer as on a system that forbids it and never need elevated
// rights: a read gives 0, a write writes nothing and gives the port number.
// A port device installed in their place (a test's recording one) answers
// instead.
#pragma once

int ReadPortByte(unsigned short port);
int WritePortByte(unsigned short port, int value);

class IPortDevice {
public:
    virtual ~IPortDevice() = default;
    virtual int Read(unsigned short port) = 0;
    virtual void Write(unsigned short port, int value) = 0;
};

// Installs the device (null: none); answers the one it replaces.
IPortDevice* SetPortDevice(IPortDevice* device);

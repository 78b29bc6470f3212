#include "stitch/portio.h"

#include <gtest/gtest.h>

namespace test_file_stitch_portio_test {

namespace {

// Ports are never touched: reads answer 0, writes answer the port number.
TEST(PortIO, NeverTouchesPorts) {
    for (unsigned short port : {0x0, 0x42, 0x43, 0x61, 0x378, 0x3F5, 0xFFFF}) {
        EXPECT_EQ(ReadPortByte(port), 0) << port;
        EXPECT_EQ(WritePortByte(port, 0x1FF), port) << port;
    }
}

}  // namespace

}  // namespace test_file_stitch_portio_test

// The slow display as a person watches it: the points come on the screen
// one after another while it draws, and Esc held down ends it at once.
#include "tests/desktop/process.h"

#include <QElapsedTimer>
#include <QImage>

#include <fstream>
#include <string>

namespace test_file_desktop_slowdisplay_test {

// A DST file of a zigzag row: 512 header bytes opening with "LA:", then
// stitches of +9 in x and +9 or -9 in y (3-byte records: x+9 is bit 2 and
// y+9 bit 5, y-9 bit 4 of the first byte; the third byte's two low bits
// are set) and the end record 00 00 F3.
std::string WriteZigzag(const std::filesystem::path& path, int stitches) {
    std::string header = "LA:ZIGZAG          \rST:" + std::to_string(stitches) + "\rCO:  0\r";
    header += '\x1A';
    header.resize(512, ' ');
    std::ofstream out(path, std::ios::binary);
    out << header;
    for (int i = 0; i < stitches; ++i) {
        const char first = static_cast<char>(0x04 | (i % 2 ? 0x20 : 0x10));
        out.put(first).put('\0').put('\x03');
    }
    out.put('\0').put('\0').put(static_cast<char>(0xF3));
    return path.string();
}

class SlowDisplayTest : public desktoptest::ProcessTest {};

// F7 with a design of 300 stitches, 50 ms a point: within two seconds the
// screen has shown the drawing grow several times; Esc held ends the
// display, and the program answers Ctrl+N at once.
TEST_F(SlowDisplayTest, ThePointsComeOnTheScreenAsTheyAreDrawnAndEscEndsIt) {
    EndProgram();
    const std::string design = WriteZigzag(dir / "ZIGZAG.DST", 300);
    Start("slowdisplay.log", {design});
    ASSERT_TRUE(WaitForMainWindow(nullptr, "ZIGZAG.DST")) << "the design did not open: " << ended;
    // The start-up through, its splash gone.
    desktop::Pump(2500);
    QImage last = desktop::ScreenPicture();
    desktop::Key("F7");
    int changes = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000) {
        desktop::Pump(100);
        const QImage now = desktop::ScreenPicture();
        if (now != last) ++changes;
        last = now;
    }
    desktop::Screenshot("slowdisplay_drawing");
    EXPECT_GE(changes, 3) << "the slow display showed nothing while it drew";
    desktop::HoldKey("Escape", 300);
    desktop::Key("ctrl+n");
    const bool answered = desktop::WaitUntil(
        [&] {
            for (const desktop::ManagedWindow& m : desktop::ManagedWindows())
                if (m.pid == pid && m.title.find("无标题") != std::string::npos) return true;
            return Ended();
        },
        3000);
    desktop::Screenshot("slowdisplay_after_escape");
    EXPECT_TRUE(answered && pid > 0) << "the slow display went on after Esc (" << ended << ")";
}

}  // namespace test_file_desktop_slowdisplay_test

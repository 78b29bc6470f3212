/*
 * Lists the scanners that SANE reports and reads one page from one of them into a packed bitmap.
 * ScanOnePage opens a session, then a device, asks for the resolution, starts the scan and gathers
 * raw bytes in chunks until SANE reports the end. SanePageToDib then turns those bytes and the
 * frame parameters into header, table and flipped rows. Session and device are guard objects on
 * the stack, so an early return closes the device first and the library after it.
 */
#include "image/sanescanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kSaneDibHeader = 40;
constexpr double kSaneMetresPerInch = 0.0254;

// One SANE session: init on construction, exit on destruction, so that
// every dialog sees the scanners attached now.
class SaneSession {
public:
    SaneSession() { m_ok = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession() {
        // Balances only an init that succeeded; a copied session would exit twice, hence the
        // deleted copies below.
        if (m_ok) sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// Owns an open device handle. It must be built after a SaneSession and destroyed before it, as the
// handle belongs to the running library.
class SaneDevice {
public:
    explicit SaneDevice(const std::string& name) {
        m_ok = sane_open(name.c_str(), &m_handle) == SANE_STATUS_GOOD;
    }
    ~SaneDevice() {
        if (m_ok) {
            // SANE wants a cancel after a started scan, even one read to its end. Here it covers
            // the return paths of ScanOnePage.
            sane_cancel(m_handle);
            sane_close(m_handle);
        }
    }
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;
    bool Ok() const { return m_ok; }
    SANE_Handle Handle() const { return m_handle; }

    // The scan resolution in dots per inch, 0 when the device has none.
    int Resolution() const {
        // Option 0 holds the number of options, so the search starts at 1 and ends at the null
        // descriptor past the last one.
        for (SANE_Int i = 1;; ++i) {
            const SANE_Option_Descriptor* d = sane_get_option_descriptor(m_handle, i);
            if (!d) return 0;
            if (!d->name || std::strcmp(d->name, SANE_NAME_SCAN_RESOLUTION) != 0) continue;
            if (d->type == SANE_TYPE_INT) {
                SANE_Int v = 0;
                if (sane_control_option(m_handle, i, SANE_ACTION_GET_VALUE, &v, nullptr) == SANE_STATUS_GOOD)
                    return v;
            } else if (d->type == SANE_TYPE_FIXED) {
                SANE_Fixed v = 0;
                // Fixed values carry 16 fraction bits: 300 dpi arrives as 19660800 and SANE_UNFIX
                // divides by 65536. The cast drops a remaining fraction.
                if (sane_control_option(m_handle, i, SANE_ACTION_GET_VALUE, &v, nullptr) == SANE_STATUS_GOOD)
                    return static_cast<int>(SANE_UNFIX(v));
            }
            return 0;
        }
    }

private:
    SANE_Handle m_handle = nullptr;
    bool m_ok = false;
};

void SanePut32(std::vector<BYTE>& b, size_t at, DWORD v) {
    // Lowest byte first, as bitmap headers store numbers, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

// The scanned rows (top-down, as SANE gives them) as a packed bottom-up
// bitmap: grey as 8 bits with a grey table, colour as 24 bits (BGR),
// black-and-white as 1 bit (SANE's 1 is black).
bool SanePageToDib(const SANE_Parameters& p, const std::vector<BYTE>& data, int lines, int dpi, std::vector<BYTE>& dib) {
    const int w = p.pixels_per_line;
    const bool colour = p.format == SANE_FRAME_RGB;
    const int bits = colour ? 24 : (p.depth == 1 ? 1 : 8);
    if (w <= 0 || lines <= 0 || (!colour && p.format != SANE_FRAME_GRAY) || (p.depth != 8 && p.depth != 1) ||
        (colour && p.depth != 8))
        return false;
    const size_t table = bits == 24 ? 0 : (bits == 8 ? 256 : 2) * 4;
    // Bitmap rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, so 8 words or 32
    // bytes; at 1 bit they take 4 bytes.
    const size_t row = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    dib.assign(kSaneDibHeader + table + row * static_cast<size_t>(lines), 0);
    SanePut32(dib, 0, kSaneDibHeader);
    SanePut32(dib, 4, static_cast<DWORD>(w));
    // A positive height marks the rows as bottom-up, which the row loop below has to match.
    SanePut32(dib, 8, static_cast<DWORD>(lines));
    dib[12] = 1;
    dib[14] = static_cast<BYTE>(bits);
    SanePut32(dib, 20, static_cast<DWORD>(row * static_cast<size_t>(lines)));
    // The header wants pixels per metre: 300 dpi / 0.0254 gives 11811. An unknown resolution stays
    // 0.
    const DWORD pels = dpi > 0 ? static_cast<DWORD>(std::lround(dpi / kSaneMetresPerInch)) : 0;
    SanePut32(dib, 24, pels);
    SanePut32(dib, 28, pels);
    for (size_t i = 0; i < table / 4; ++i) {
        // 8 bits: grey ramp; 1 bit: entry 0 white, entry 1 black.
        const BYTE v = bits == 8 ? static_cast<BYTE>(i) : static_cast<BYTE>(i ? 0 : 255);
        dib[kSaneDibHeader + 4 * i] = dib[kSaneDibHeader + 4 * i + 1] = dib[kSaneDibHeader + 4 * i + 2] = v;
    }
    const size_t srcRow = static_cast<size_t>(p.bytes_per_line);
    for (int y = 0; y < lines; ++y) {
        const BYTE* src = data.data() + static_cast<size_t>(y) * srcRow;
        BYTE* dst = dib.data() + kSaneDibHeader + table + static_cast<size_t>(lines - 1 - y) * row;
        if (bits == 24) {
            for (int x = 0; x < w; ++x) {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        } else {
            // The two row lengths can differ through padding; the smaller one keeps the copy
            // inside both rows.
            std::memcpy(dst, src, std::min(srcRow, row));
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> ListScannerDevices() {
    std::vector<std::string> names;
    SaneSession session;
    if (!session.Ok()) return names;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones. The list ends with a null
    // pointer and belongs to SANE, so the names are copied out.
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return names;
    for (const SANE_Device** d = list; *d; ++d)
        if ((*d)->name) names.emplace_back((*d)->name);
    return names;
}

bool ScanOnePage(const std::string& device, ScannedPage& page, std::string& error,
                 const std::function<void(long long, long long)>& progress) {
    SaneSession session;
    if (!session.Ok()) {
        error = "SANE cannot start";
        return false;
    }
    SaneDevice scanner(device);
    if (!scanner.Ok()) {
        error = "the scanner cannot be opened: " + device;
        return false;
    }
    const int dpi = scanner.Resolution();
    SANE_Status status = sane_start(scanner.Handle());
    SANE_Parameters p{};
    // Asked after the start, because SANE's parameters are only an estimate before it.
    if (status == SANE_STATUS_GOOD) status = sane_get_parameters(scanner.Handle(), &p);
    if (status != SANE_STATUS_GOOD) {
        error = sane_strstatus(status);
        return false;
    }
    // A frame that is not the last means colour sent in separate passes, which is refused. The
    // test of bytes_per_line also protects the division further down.
    if (p.bytes_per_line <= 0 || !p.last_frame) {
        error = "the scanner delivers a picture of an unknown kind";
        return false;
    }
    // A known height bounds the read; a hand scanner (-1) is read to its end.
    const long long expected = p.lines > 0 ? static_cast<long long>(p.lines) * p.bytes_per_line : 0;
    std::vector<BYTE> data;
    if (expected > 0) data.reserve(static_cast<size_t>(expected));
    std::vector<BYTE> chunk(32768);
    for (;;) {
        SANE_Int got = 0;
        status = sane_read(scanner.Handle(), chunk.data(), static_cast<SANE_Int>(chunk.size()), &got);
        if (status == SANE_STATUS_EOF) break;
        if (status != SANE_STATUS_GOOD) {
            error = sane_strstatus(status);
            return false;
        }
        data.insert(data.end(), chunk.begin(), chunk.begin() + got);
        // Bytes past the declared height are dropped, yet reading goes on until SANE reports the
        // end.
        if (expected > 0 && static_cast<long long>(data.size()) > expected) data.resize(static_cast<size_t>(expected));
        if (progress) progress(static_cast<long long>(data.size()), expected);
    }
    // Only whole rows count: 1050 bytes at 100 a row make 10 lines. No data makes 0 lines, which
    // SanePageToDib refuses.
    const int lines = static_cast<int>(data.size() / static_cast<size_t>(p.bytes_per_line));
    if (!SanePageToDib(p, data, lines, dpi, page.dib)) {
        error = "the scanner delivers a picture of an unknown kind";
        return false;
    }
    page.dpiX = page.dpiY = dpi;
    return true;
}

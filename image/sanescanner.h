// Scanner input through SANE: the devices the installed backends find, and
// one page scanned from a device into a packed bitmap with the device's
// resolution. Each call is a whole session (init, work, exit), so nothing
// stays open between dialogs.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

struct ScannedPage {
    std::vector<BYTE> dib;  // packed bitmap: header, colour table, rows
    int dpiX = 0;
    int dpiY = 0;
};

// The names of the devices found; empty when SANE finds none or cannot
// start.
std::vector<std::string> ListScannerDevices();

// Scans one page from the named device; progress(done, total) follows the
// bytes read (total 0 when the device cannot say). False, with a reason in
// error, when the device cannot be opened, the scan fails or the picture is
// of a kind this program does not take (8-bit grey, 24-bit colour and
// black-and-white are taken).
bool ScanOnePage(const std::string& device, ScannedPage& page, std::string& error,
                 const std::function<void(long long, long long)>& progress = {});

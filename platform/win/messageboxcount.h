// How many message boxes have been put before the user (also those a test
// driver answers). A caller that reports a failure only when nothing on the
// way has already said why compares the count before and after.
#pragma once

namespace stitchora::win {
unsigned MessageBoxCount();
// How many times the program has beeped (MessageBeep), heard or not.
unsigned BeepCount();
}  // namespace stitchora::win

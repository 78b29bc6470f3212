// How the C library's allocator treats large blocks. By its defaults it
// maps every block from about 128 KiB up afresh from the system and hands
// freed memory back at once, so each large design read or written pays a
// page fault per 4 KiB page of its stitch store, work copies and file bytes,
// again on every reading. KeepFreedMemoryForReuse, called first thing at the
// start, has such blocks come from the heap and stay there once freed, for
// the next reading to reuse; and it has the heap's first 512 MiB advised as
// huge pages, so that even the first reading pays one fault per 2 MiB
// where the system has huge pages (see largerun.h for the costs).
#pragma once

namespace stitchora {

void KeepFreedMemoryForReuse();

}  // namespace stitchora

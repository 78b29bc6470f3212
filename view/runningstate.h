// The running values a draw leaves in its display record (last point,
// colour, cursor): every draw into a new picture starts them afresh, or its
// first stitch would join the previous draw's last one.
#pragma once

struct DisplaySwitches;

void ResetRunningState(DisplaySwitches& s);

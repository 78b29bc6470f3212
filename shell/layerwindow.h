// The main frame's layers window: its one reference and the operation that
// creates, refreshes and shows it.
#pragma once

class CLayerDlg;

// The frame's layers window, null when there is none. The window clears it
// when it closes.
extern CLayerDlg* g_pLayerDlg;

// Without an active drawing view only refreshes an existing window, or
// makes one hidden when asked to create without showing; otherwise creates it when asked and absent, refreshes it and shows it
// without activation when asked and hidden. 1 when a window exists.
int ShowLayerDialog(int show, int create);

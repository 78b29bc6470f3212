// The window menu's "arrange icons": the minimised design windows of a
// frame lined up along the bottom of its window area.
#pragma once

class CMDIFrameWnd;

void MDIArrangeIcons(CMDIFrameWnd& frame);

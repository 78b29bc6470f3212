// What the commands that open the simulation-parameter, slow-speed and
// stitch-information dialogs exchange with them, and the commands
// themselves for the view and the stitch pane of the status bar.
#pragma once

class CWnd;
class CDrawingView;
class CMainFrame;
class CStitchShadeRenderer;
struct DisplaySwitches;

// The thread-width radio index (0 thick, 1 medium, 2 thin) for a stored
// thread width, and the thread width of an index (never below 1.0).
int ThreadWidthChoice(double threadWidth);
double ThreadWidthOfChoice(int choice);

// Dialog 275 on the renderer's settings; after OK they hold the chosen
// values. True after OK.
bool EditSimulationParams(CWnd* parent, CStitchShadeRenderer& renderer);

// What the view redraws once the parameters changed: the simulated display
// builds its picture again, the simulated punching only repaints.
enum class SimParamRedraw { Nothing, Repaint, Rebuild };
SimParamRedraw RedrawAfterSimulationParams(const DisplaySwitches& display);

// Dialog 233 on the slow-display pause; after OK the pause goes into the
// system parameters and into the view's display record. True after OK.
bool EditSlowDisplaySpeed(CWnd* parent, DisplaySwitches& viewDisplay);

// Dialog 279 on the main frame's stitch-information switches (no parent
// window); after OK the word holds the ticked switches. True after OK.
bool EditStitchInfoSwitches(int& switches);

// The commands: simulation parameters (32944) and slow-display speed
// (32918) of a view, and the double click on the status bar's stitch pane,
// which refreshes the pane of the active view after OK.
void RunSimulationParamsCommand(CDrawingView& view);
void RunSlowDisplaySpeedCommand(CDrawingView& view);
void RunStitchPaneDoubleClick(CMainFrame& frame);

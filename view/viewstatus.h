// The drawing view's prompts, status panes and property bar: the tool prompt
// of the current mouse move, the coordinates, object, layer and stitch
// panes, and the panel of the selection, the current object or the current
// tool's default object on the property bar. The view owns one; callers
// reach it through CDrawingView::Status().
#pragma once
#include "platform/base/rect.h"
#include "platform/base/cstring.h"

class CDrawingView;
class CObject;

class CViewStatus {
public:
    explicit CViewStatus(CDrawingView& view) : m_view(view) {}
    CViewStatus(const CViewStatus&) = delete;
    CViewStatus& operator=(const CViewStatus&) = delete;

    // ---- prompts ----
    // The tool prompt for the next mouse move: unless prompts are locked,
    // the text (and its anchor in design units, shown as a point label);
    // 1 when set.
    int SetToolPrompt(const char* text);
    int SetToolPromptAt(const char* text, int x, int y);
    // Adds " | " + text to a prompt set during this move, else as
    // SetToolPromptAt.
    int AppendToolPromptAt(const char* text, int x, int y);
    // Sends the current prompt to pane 0 at once; 1 when the frame took it.
    int ShowToolPromptNow(int);
    void ShowToolPromptWithCoordinates(const char* text, int x, int y, int);
    // The status step of a mouse move: coordinates and the prompt of this
    // move, which is then cleared.
    void ShowMoveStatus(POINT design);
    // The prompt part of a status step (a mouse move, a key that ended the
    // input under way): the prompt set during the step goes to pane 0, and
    // without one a prompt of the last step leaves it; then it is cleared.
    void ShowStepPrompt();
    CString GetToolPrompt() const { return m_strToolPrompt; }
    // "[" x "," y "]" in the display unit (with its name by the main
    // frame's option).
    CString FormatPointLabel(int x, int y) const;
    // One coordinate: blank-padded to a fixed width when the main frame asks
    // for it, compact otherwise; long values widen the text.
    CString FormatCoordinate(int value) const;
    // Sets the status highlight, then the text into pane 0.
    void ShowStatusMessage(const char* text, int highlight);

    // ---- panes ----
    void UpdateStatusPanes();
    void UpdateObjectInfoPane();
    void UpdateLayerInfoPane();
    void UpdateStitchInfoPane();

    // ---- property bar ----
    void UpdatePropertyBar();
    void RefreshPropertyBar();
    // The current tool's default object on the bar; 0 while a tool
    // operation or text editing runs.
    int ShowToolDefaultOnBar();

    int m_nPromptLock = 0;           // while set the tool prompt stays
    int m_bSuppressObjectPane = 0;   // the object pane is not refreshed
    int m_bSuppressLayerPane = 0;    // the layer pane is not refreshed

private:
    // Sends pane 0's text, retrying while the frame refuses it.
    static int SendPaneText(const char* text);
    // The group-1 page bar.
    void ShowPageBar();
    // One object on the bar; 0 when its kind has no panel.
    int ShowObjectOnBar(CObject* obj, int enable);

    CDrawingView& m_view;
    // The prompt of the current mouse move.
    CString m_strToolPrompt;
    int m_bPromptSet = 0;
    int m_bPromptAnchored = 0;
    POINT m_ptPromptAnchor = {0, 0};
    int m_bPromptShown = 0;  // the last move put a prompt into pane 0
};

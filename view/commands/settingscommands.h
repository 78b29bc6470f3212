// The settings commands of the design view: display colours, machine, output
// parameters, options and the language items.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewSettingsCommands : public CViewCommandTarget {
public:
    explicit CViewSettingsCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewSettingsCommands(const CViewSettingsCommands&) = delete;
    CViewSettingsCommands& operator=(const CViewSettingsCommands&) = delete;

    // Display colours (32874), machine (33023), output parameters (32939),
    // options (32951) and the language items (5109, 5110, 5112, 33138).
    void OnDisplayColors();
    void OnSetMachine();
    void OnOutputParams();
    void OnOptions();
    void OnUpdateOptions(CCmdUI* pCmdUI);
    void OnLanguage(UINT id);
    void OnUpdateLanguage(CCmdUI* pCmdUI);
    // Runs the options sheet (page selector 0: all pages, 7: the link-line
    // page alone) and brings the view in line with what it changed.
    void ShowOptionSheet(int selector);
    // After a confirmed machine or output-parameter dialog: the machine bar
    // takes the document's record and the page becomes the machine's.
    void ApplyMachineChange();

    DECLARE_MESSAGE_MAP()
};

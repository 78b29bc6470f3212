// The machine toolbar: which machine, data format and precision the active
// document is output for, as three drop-down lists, and the button that
// opens the document's output-parameter dialog. A choice writes straight
// into the document's output record; it is no undo step, and a choice that
// changes what the design file keeps marks the document modified.
#pragma once
#include "machine/outputparams.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/controls/toolbarex.h"

class CDrawingDoc;

class CNcMachineBar : public CToolBarEx {
    DECLARE_DYNAMIC(CNcMachineBar)
public:
    static constexpr UINT kBitmap = 342;
    static constexpr UINT kTitle = 4296;
    static constexpr UINT kIdMachineLabel = 4297, kIdMachineList = 4298;
    static constexpr UINT kIdFormatLabel = 4299, kIdFormatList = 4300;
    static constexpr UINT kIdPrecisionLabel = 4301, kIdPrecisionList = 4302;
    static constexpr UINT kIdParameters = 32939;

    CNcMachineBar();
    ~CNcMachineBar() override;

    // The machine toolbar keeps the main window's bar menu.
    BOOL HasOwnContextMenu() const override { return FALSE; }

    int CreateControls();
    void RecreateControls();
    void LoadFromDoc(CDrawingDoc* pDoc);
    void SetTitle(int stringId);
    // A machine's page: the 327.6 cm custom square, the window record kept.
    static void ResetMachinePage(CDrawingDoc* doc);

    CFont m_fontCombo;
    CFont m_fontLabel;
    int m_bControls = 0;
    OutputMachinePart m_machine;
    OutputParams m_params;
    CStatic m_labelMachine;
    CComboBox m_comboMachine;
    CStatic m_labelFormat;
    CComboBox m_comboFormat;
    CStatic m_labelPrecision;
    CComboBox m_comboPrecision;

protected:
    void OnSelectMachine();
    void OnSelectFormat();
    void OnSelectPrecision();
    DECLARE_MESSAGE_MAP()

private:
    // A label and its list at two places of the bar; the list's place is
    // as wide as the longest of the entries it can hold needs.
    int CreateGroup(int first, UINT labelId, CStatic& label, UINT listId, CComboBox& list,
                    const CStringArray& entries);
    // What each list can hold, whatever the machine.
    static void MachineEntries(CStringArray& entries);
    static void FormatEntries(CStringArray& entries);
    void DestroyControls();
    void FillMachineList();
    void FillFormatList();
    void FillPrecisionList();
    void ApplyPageSettings();
    void RepaintFrame();
    // The active drawing view's document, or null.
    static CDrawingDoc* ActiveDoc();
    // The guards of a choice in a list: without a selection the first entry
    // is selected; the document the choice writes into, or null.
    static CDrawingDoc* ChoiceDoc(CComboBox& list);
    static CString SelectedText(const CComboBox& list);
};

// The property-bar panels of the stitch objects: each shows its object's
// parameter record on its own page (steps, densities, counts, switches, the
// border-type picture and the buttons that open the parameter pages) and
// the common stitch part on the other. The pages are described by tables
// of groups; one builder, one refresh and one write-back serve them all.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "ui/bars/twopagepanel.h"

class CMainFrame;

namespace stitchpage {

// A field of a parameter record, reached from the record's address.
struct FieldRef {
    double* (*real)(void* record) = nullptr;
    int* (*integer)(void* record) = nullptr;
    explicit operator bool() const { return real || integer; }
};

template <class T>
struct MemberOf;
template <class Record, class T>
struct MemberOf<T Record::*> {
    using RecordType = Record;
    using Type = T;
};

template <auto Member>
constexpr FieldRef Field() {
    using Traits = MemberOf<decltype(Member)>;
    using Record = typename Traits::RecordType;
    FieldRef f;
    if constexpr (std::is_same_v<typename Traits::Type, double>)
        f.real = [](void* r) { return &(static_cast<Record*>(r)->*Member); };
    else
        f.integer = [](void* r) { return &(static_cast<Record*>(r)->*Member); };
    return f;
}

// Where an edit's limits come from.
struct Limits {
    enum Source { kNone, kMaxStep, kMinStep, kRange };
    Source source = kNone;
    double least = 0, most = 0;
};
constexpr Limits kSystemMax{Limits::kMaxStep}, kSystemMin{Limits::kMinStep};
constexpr Limits Range(double least, double most) { return {Limits::kRange, least, most}; }

// One group of a page: its label item(s) and control item(s).
struct Group {
    enum Kind {
        kPair,          // two-line label, two stacked edits
        kIntPair,       // two-line label, two stacked integer edits
        kEdit,          // label, one edit
        kIntEdit,       // label, one integer edit
        kButton,        // label, a page button
        kBorderButton,  // the border type's picture
        kTextureCombo,  // label, texture list, a gap, a page button
        kCombo,         // label, a list
        kIconCombo,     // a picture, a list
        kCheck,         // one check box
        kCheckPair,     // two stacked check boxes
        kCheckEdit,     // a check box over a label and an edit
        kButtonPair,    // two rows of a label and a page button
    };
    Kind kind;
    UINT text1 = 0, text2 = 0;  // label (or check box) strings
    UINT id1 = 0, spin1 = 0, id2 = 0, spin2 = 0;
    FieldRef field1{}, field2{};
    Limits limits1{}, limits2{};
    int width = 0;  // control width; 0 the kind's own
    int gap = 0;    // separator after the group; 0 the page's
    // A list's entries (string ids; suffix appended when not null) and the
    // value its first entry stands for.
    UINT items[4] = {0, 0, 0, 0};
    const char* suffixes[4] = {nullptr, nullptr, nullptr, nullptr};
    int firstValue = 0;
    double spinDivisor = 0;  // 0 the bar's 20
};

// The frame of a page.
struct PageFrame {
    UINT title;
    int items;
    UINT command;
    int buttonWidth;
    int gap;
};

}  // namespace stitchpage

// A stitch panel whose own page its table describes.
class CStitchParamPanel : public CTwoPagePanel {
public:
    ~CStitchParamPanel() override;

    // The page's controls by id; null when the page does not show one.
    CEditEx* Edit(UINT id) const;
    CIntEdit* IntEdit(UINT id) const;
    CComboBox* Combo(UINT id) const;
    CButton* Button(UINT id) const;
    // The panel's own state of a switch button whose command copies it into
    // the object (the manual stitch's jump, the motif fill's clipping and
    // layout direction); null for other ids. It takes the shown object's
    // value whenever the page shows one.
    int* ToggleMember(UINT id);
    // The border type's picture on its button; 0 without one.
    UINT ShownBorderPicture() const { return m_nBorderPicture; }
    const stitchpage::PageFrame& Frame() const { return m_frame; }
    std::span<const stitchpage::Group> Groups() const { return m_groups; }
    // "无纹路", "斜纹", "图案", the index selected.
    static void FillTextureCombo(CComboBox& combo, int index, CPropertyBar& bar);
    // The bitmap that shows a border type (type 0's for an unknown one).
    static UINT BorderPicture(int type);

protected:
    CStitchParamPanel(CPropertyBar* bar, std::vector<UINT> commonIds, int kind, stitchpage::PageFrame frame,
                      std::span<const stitchpage::Group> groups);
    // The object's parameter record; null for an object of another class.
    virtual void* Record(CObject* object) const = 0;
    // A value the panel ties to others; -2 when the id follows the table.
    virtual int StoreTied(UINT, CObject*, void*) { return -2; }

    int BuildOwnPage(CObject* object) override;
    void ShowValues(CObject* object) override;
    void DestroyPageControls() override;
    int StoreControl(UINT id, CObject* object) override;
    // The parameter set in force (the frame's), null without a main frame.
    CObjectParamSet* ParamSet() const;

private:
    struct Windows;
    int BuildGroup(const stitchpage::Group& g, Windows& w, int& item);
    void ShowGroup(const stitchpage::Group& g, Windows& w, void* record);
    int StoreGroup(const stitchpage::Group& g, Windows& w, UINT id, void* record);
    void SetLimits(CEditEx& edit, const stitchpage::Limits& limits, double divisor) const;

    int m_nKind;
    stitchpage::PageFrame m_frame;
    std::span<const stitchpage::Group> m_groups;
    std::vector<std::unique_ptr<Windows>> m_windows;
    UINT m_nBorderPicture = 0;
    struct Toggle {
        UINT id;
        int state;
    };
    std::vector<Toggle> m_toggles;
};

template <class Object>
class CStitchParamPanelOf : public CStitchParamPanel {
protected:
    using CStitchParamPanel::CStitchParamPanel;
    bool Accepts(CObject* object) const override { return dynamic_cast<Object*>(object) != nullptr; }
    void* Record(CObject* object) const override {
        auto* o = dynamic_cast<Object*>(object);
        return o ? &o->m_params : nullptr;
    }
};

class CManual;
class CRun;
class CSatin;
class CTASatin;
class CStereo;
class CJumpSat;
class CEChar;
class CTurnCeed;
class CCurveCeed;
class CCeed;
class CDupFill;
class CMotifFill;
class CEdgeSat;
class CHelicedShape;

#define STITCH_PARAM_PANEL(Name, Object)                        \
    class Name : public CStitchParamPanelOf<Object> {           \
    public:                                                     \
        explicit Name(CPropertyBar* bar);                       \
        ~Name() override;                                       \
        int GetPanelKind() const override;                      \
    }

STITCH_PARAM_PANEL(CManualBarPanel, CManual);
STITCH_PARAM_PANEL(CRunBarPanel, CRun);
STITCH_PARAM_PANEL(CSatinBarPanel, CSatin);
STITCH_PARAM_PANEL(CTASatinBarPanel, CTASatin);
STITCH_PARAM_PANEL(CStereoBarPanel, CStereo);
STITCH_PARAM_PANEL(CJumpSatBarPanel, CJumpSat);
STITCH_PARAM_PANEL(CTurnCeedBarPanel, CTurnCeed);
STITCH_PARAM_PANEL(CCurveCeedBarPanel, CCurveCeed);
STITCH_PARAM_PANEL(CCeedBarPanel, CCeed);
STITCH_PARAM_PANEL(CMotifFillBarPanel, CMotifFill);
STITCH_PARAM_PANEL(CEdgeSatBarPanel, CEdgeSat);
STITCH_PARAM_PANEL(CHelicedShapeBarPanel, CHelicedShape);
#undef STITCH_PARAM_PANEL

// The E-stitch: spacing, count and minimum step hold each other in check.
class CECharBarPanel : public CStitchParamPanelOf<CEChar> {
public:
    explicit CECharBarPanel(CPropertyBar* bar);
    ~CECharBarPanel() override;
    int GetPanelKind() const override;
    // The most single stitches a spacing allows at a minimum step: no
    // limit (-1) at 0.01 or less, else spacing / step cut, at least 1.
    static int CountLimit(double spacing, double minStep);

protected:
    int StoreTied(UINT id, CObject* object, void* record) override;
};

class CDupFillBarPanel : public CStitchParamPanelOf<CDupFill> {
public:
    explicit CDupFillBarPanel(CPropertyBar* bar);
    ~CDupFillBarPanel() override;
    int GetPanelKind() const override;
    // On the copy-fill tool's default, with the option on, step and
    // interval take the current motif's reference length.
    void FitStepToMotif();
};

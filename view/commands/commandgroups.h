// The design view's command groups: each group is a command target with its
// own message map, holding the view it works on. The view owns one set and
// offers every command (and every update request) to the groups before its
// own map; no command id is answered by more than one of them, so the order
// changes nothing.
#pragma once
#include <array>

#include "view/commands/aligncommands.h"
#include "view/commands/clipboardcommands.h"
#include "view/commands/conversioncommands.h"
#include "view/commands/curstitchcommands.h"
#include "view/commands/curvecommands.h"
#include "view/commands/designcommands.h"
#include "view/commands/displaycommands.h"
#include "view/commands/dropcommands.h"
#include "view/dropguides.h"
#include "view/commands/editcommands.h"
#include "view/commands/funccodecommands.h"
#include "view/commands/guidecommands.h"
#include "view/commands/layoutcommands.h"
#include "view/commands/librarycommands.h"
#include "view/commands/modifycommands.h"
#include "view/commands/motifclipcommands.h"
#include "view/commands/nudgecommands.h"
#include "view/commands/objectcommands.h"
#include "view/commands/ordercommands.h"
#include "view/commands/picturecommands.h"
#include "view/commands/placecommands.h"
#include "view/commands/settingscommands.h"
#include "view/commands/steprepeatcommands.h"
#include "view/commands/stitchnavcommands.h"
#include "view/commands/stitchobjectcommands.h"

class CViewCommandGroups {
public:
    explicit CViewCommandGroups(CDrawingView& view);
    CViewCommandGroups(const CViewCommandGroups&) = delete;
    CViewCommandGroups& operator=(const CViewCommandGroups&) = delete;

    // The first group whose map has the command handles it (or, with
    // pHandlerInfo, is named as its handler); FALSE when none has it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // Every group, in the order commands are offered to them.
    const std::array<CCmdTarget*, 25>& Targets() const { return m_targets; }
    // The groups' message maps, in the same order.
    static std::array<const AFX_MSGMAP*, 25> MessageMaps();

    CViewDisplayCommands& Display() { return m_display; }
    CViewFuncCodeCommands& FuncCodes() { return m_funccode; }
    CViewStitchNavCommands& StitchNav() { return m_stitchnav; }
    CViewClipboardCommands& Clipboard() { return m_clipboard; }
    CViewConversionCommands& Conversions() { return m_conversion; }
    CViewDropCommands& Drops() { return m_drop; }
    CViewPictureCommands& Pictures() { return m_picture; }
    CViewStitchObjectCommands& StitchObjects() { return m_stitchobject; }
    CViewObjectCommands& Objects() { return m_object; }
    CViewCurStitchCommands& CurStitch() { return m_curstitch; }
    CViewCurveCommands& Curves() { return m_curve; }
    CViewModifyCommands& Modify() { return m_modify; }
    CViewPlaceCommands& Placement() { return m_place; }
    CViewAlignCommands& Align() { return m_align; }
    CViewEditCommands& Edit() { return m_edit; }
    CViewGuideCommands& Guides() { return m_guide; }
    CViewLayoutCommands& Layout() { return m_layout; }
    CViewLibraryCommands& Library() { return m_library; }
    CViewMotifClipCommands& MotifClip() { return m_motifclip; }
    CViewNudgeCommands& Nudge() { return m_nudge; }
    CViewOrderCommands& Order() { return m_order; }
    CViewSettingsCommands& Settings() { return m_settings; }
    CViewStepRepeatCommands& StepRepeat() { return m_steprepeat; }
    CViewDesignCommands& Design() { return m_design; }
    CViewDropGuides& DropGuides() { return m_dropGuides; }

private:
    CViewDisplayCommands m_display;
    CViewFuncCodeCommands m_funccode;
    CViewStitchNavCommands m_stitchnav;
    CViewClipboardCommands m_clipboard;
    CViewConversionCommands m_conversion;
    CViewDropCommands m_drop;
    CViewPictureCommands m_picture;
    CViewStitchObjectCommands m_stitchobject;
    CViewObjectCommands m_object;
    CViewCurStitchCommands m_curstitch;
    CViewCurveCommands m_curve;
    CViewModifyCommands m_modify;
    CViewPlaceCommands m_place;
    CViewAlignCommands m_align;
    CViewEditCommands m_edit;
    CViewGuideCommands m_guide;
    CViewLayoutCommands m_layout;
    CViewLibraryCommands m_library;
    CViewMotifClipCommands m_motifclip;
    CViewNudgeCommands m_nudge;
    CViewOrderCommands m_order;
    CViewSettingsCommands m_settings;
    CViewStepRepeatCommands m_steprepeat;
    CViewDesignCommands m_design;
    CViewDropGuides m_dropGuides;
    std::array<CCmdTarget*, 25> m_targets;
};

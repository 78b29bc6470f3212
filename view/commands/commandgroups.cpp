/*
 * Builds the design view's 25 command groups around one view, lists them in m_targets and walks
 * that list for each command until a group answers. MessageMaps names the static maps of the same
 * classes in the same order, so a caller can match an entry of one array with the entry of the
 * other. The groups share no state here beyond the view handed to each constructor.
 */
#include "view/commands/commandgroups.h"

// m_targets is declared after the groups, so it is filled when they all exist. Its pointers into
// this object stay valid because copying is deleted. A std::array with too few initialisers ends
// in null pointers, which OnCmdMsg would call through: a new group needs its entry here, one in
// MessageMaps and a larger size in both.
CViewCommandGroups::CViewCommandGroups(CDrawingView& view)
    : m_display(view),
      m_funccode(view),
      m_stitchnav(view),
      m_clipboard(view),
      m_conversion(view),
      m_drop(view),
      m_picture(view),
      m_stitchobject(view),
      m_object(view),
      m_curstitch(view),
      m_curve(view),
      m_modify(view),
      m_place(view),
      m_align(view),
      m_edit(view),
      m_guide(view),
      m_layout(view),
      m_library(view),
      m_motifclip(view),
      m_nudge(view),
      m_order(view),
      m_settings(view),
      m_steprepeat(view),
      m_design(view),
      m_dropGuides(view),
      m_targets{&m_display,   &m_funccode,     &m_stitchnav, &m_clipboard, &m_conversion, &m_drop,
                &m_picture,   &m_stitchobject, &m_object,    &m_curstitch, &m_curve,      &m_modify,
                &m_place,     &m_align,        &m_edit,      &m_guide,     &m_layout,     &m_library,
                &m_motifclip, &m_nudge,        &m_order,     &m_settings,  &m_steprepeat, &m_design,
                &m_dropGuides} {}

// Static, so the maps can be had without a view or a set of groups.
std::array<const AFX_MSGMAP*, 25> CViewCommandGroups::MessageMaps() {
    return {CViewDisplayCommands::GetThisMessageMap(),    CViewFuncCodeCommands::GetThisMessageMap(),
            CViewStitchNavCommands::GetThisMessageMap(),  CViewClipboardCommands::GetThisMessageMap(),
            CViewConversionCommands::GetThisMessageMap(), CViewDropCommands::GetThisMessageMap(),
            CViewPictureCommands::GetThisMessageMap(),    CViewStitchObjectCommands::GetThisMessageMap(),
            CViewObjectCommands::GetThisMessageMap(),     CViewCurStitchCommands::GetThisMessageMap(),
            CViewCurveCommands::GetThisMessageMap(),      CViewModifyCommands::GetThisMessageMap(),
            CViewPlaceCommands::GetThisMessageMap(),      CViewAlignCommands::GetThisMessageMap(),
            CViewEditCommands::GetThisMessageMap(),       CViewGuideCommands::GetThisMessageMap(),
            CViewLayoutCommands::GetThisMessageMap(),     CViewLibraryCommands::GetThisMessageMap(),
            CViewMotifClipCommands::GetThisMessageMap(),  CViewNudgeCommands::GetThisMessageMap(),
            CViewOrderCommands::GetThisMessageMap(),      CViewSettingsCommands::GetThisMessageMap(),
            CViewStepRepeatCommands::GetThisMessageMap(), CViewDesignCommands::GetThisMessageMap(),
            CViewDropGuides::GetThisMessageMap()};
}

BOOL CViewCommandGroups::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // A handler may close the document and with it the view and this set:
    // nothing here is touched after a group answered.
    for (CCmdTarget* group : m_targets)
        if (group->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // No group had the command, so the caller may go on to its next map.
    return FALSE;
}

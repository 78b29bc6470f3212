// The main frame's commands of the stitch panels' buttons: one command per
// role and one update per rule, for every kind the rows of the table name.
#include <memory>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/settings.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/menu.h"
#include "platform/win/winres.h"
#include "shell/languagecommands.h"
#include "shell/mainframe.h"
#include "shell/objectproperties.h"
#include "shell/panelcommands.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "stitchobjects/tape.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/sheets/densitypages.h"
#include "ui/sheets/middlepage.h"
#include "ui/options/optionsheet.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/runshapepanels.h"
#include "ui/sheets/satinsheets.h"
#include "ui/sheets/segpage.h"
#include "ui/sheets/slanttexturesheet.h"
#include "ui/bars/stitchbarpanel.h"
#include "ui/bars/stitchparampanels.h"
#include "ui/sheets/stitchsheets.h"
#include "ui/sheets/stylepages.h"
#include "ui/bars/tapebarpanel.h"
#include "ui/bars/twopagepanel.h"
#include "ui/sheets/underlaypages.h"
#include "ui/sheets/vectorsheetole.h"
#include "view/drawingview.h"
#include "view/tooltable.h"

using panelcmd::Role;
using panelcmd::Row;
using panelcmd::Rule;

namespace {

// These numbers are the same kinds that stand in the first column of the tables below.
// GetKindPanel turns such a number into a panel, so a constant changed here without its table rows
// would split a kind's special cases from its commands.
constexpr int kPanelTapeKind = 600;
constexpr int kPanelSpecialKind = 222;
constexpr int kPanelRunKind = 201;
constexpr int kPanelEdgeSatKind = 212;
constexpr int kPanelTatamiKind = 209;
// Compared with the active view's m_nTool when the shape page of kind 201 opens, see
// RunPageSwitch.
constexpr int kPanelNodeEditTool = 6;
// The element kinds of a tool's default that name a texture.
constexpr int kElementTwill = 3, kElementPattern = 4;

// ---- the table ----

// The common roles of one kind (0: the kind lacks the role).
struct KindRoles {
    // The key of the row: it goes into every Row built from this record and later picks the panel
    // slot in FindShownPanel.
    int kind;
    UINT shape, stitch, centre, link, general, element, textureDelete, graphic, mirrorH, mirrorV;
    // The update rule shared by both mirror buttons. kMirror leaves the button as it is while the
    // panel has no m_pElement, kGraphic does not ask for one.
    Rule mirror;
    // The update rule of the shape page button. kLive enables it for objects of the design only,
    // kPanelView for defaults too; kind 209 is the one row with kPanelView.
    Rule shapeRule;
};

// The numbers are positional and must follow the field order of KindRoles. For example 209 reads
// shape 2617, stitch 2625, centre 0, link 2593; the 0 makes BuildPanelRows leave out the centre
// line row, so that kind has no such command.
constexpr KindRoles kKindRoles[] = {
    {213, 3125, 3100, 3142, 3138, 3139, 3102, 3124, 3104, 3121, 3122, Rule::kMirror, Rule::kLive},
    {214, 3169, 3144, 3182, 3183, 3184, 3146, 3168, 3148, 3165, 3166, Rule::kMirror, Rule::kLive},
    {217, 3213, 3188, 3222, 3223, 3224, 3190, 3212, 3192, 3209, 3210, Rule::kMirror, Rule::kLive},
    {223, 5139, 5114, 5148, 5149, 5150, 5116, 5138, 5118, 5135, 5136, Rule::kMirror, Rule::kLive},
    {215, 3251, 3226, 3261, 3262, 3263, 3228, 3250, 3230, 3247, 3248, Rule::kMirror, Rule::kLive},
    {216, 3291, 3266, 3301, 3302, 3303, 3268, 3290, 3270, 3287, 3288, Rule::kMirror, Rule::kLive},
    {218, 3330, 3305, 3341, 3342, 3343, 3307, 3329, 3309, 3326, 3327, Rule::kMirror, Rule::kLive},
    {219, 4315, 4327, 0, 4325, 4326, 4329, 4330, 4332, 4347, 4348, Rule::kGraphic, Rule::kLive},
    {220, 3386, 3361, 0, 3400, 3401, 3363, 3385, 3365, 3382, 3383, Rule::kMirror, Rule::kLive},
    {221, 3429, 3404, 3438, 3439, 3440, 3406, 3428, 3408, 3425, 3426, Rule::kMirror, Rule::kLive},
    {201, 2334, 2349, 0, 2345, 2489, 2352, 2960, 2355, 2372, 2373, Rule::kMirror, Rule::kLive},
    {202, 2610, 2618, 2821, 2587, 2602, 2637, 2959, 2653, 2789, 2797, Rule::kMirror, Rule::kLive},
    {212, 3028, 3029, 3056, 3057, 3058, 3031, 3032, 3034, 3049, 3050, Rule::kMirror, Rule::kLive},
    {203, 2611, 2619, 2823, 2588, 2603, 2638, 2962, 2654, 2790, 2798, Rule::kMirror, Rule::kLive},
    {205, 2614, 2620, 2824, 2589, 2605, 2639, 2966, 2655, 2791, 2801, Rule::kMirror, Rule::kLive},
    {204, 2612, 2621, 2822, 2594, 2604, 2640, 2961, 2656, 2792, 2799, Rule::kMirror, Rule::kLive},
    {206, 2613, 2622, 2825, 2590, 2606, 2642, 2967, 2657, 2793, 2800, Rule::kMirror, Rule::kLive},
    {207, 2615, 2623, 2826, 2591, 2607, 2641, 2968, 2658, 2794, 2802, Rule::kMirror, Rule::kLive},
    {208, 2616, 2624, 2827, 2592, 2608, 2643, 2970, 2659, 2795, 2804, Rule::kMirror, Rule::kLive},
    {209, 2617, 2625, 0, 2593, 2609, 2644, 2969, 2660, 2796, 2803, Rule::kGraphic, Rule::kPanelView},
    {200, 2870, 2873, 0, 2842, 2845, 2879, 2963, 2885, 2936, 2939, Rule::kGraphic, Rule::kLive},
    {210, 2871, 2874, 0, 2843, 2846, 2880, 2965, 2886, 2937, 2941, Rule::kGraphic, Rule::kLive},
    {211, 2872, 2875, 0, 2844, 2847, 2881, 2964, 2887, 2938, 2940, Rule::kGraphic, Rule::kLive},
};

// Ids with no command of their own: their lists (View) and the element's
// place, size, scale and rotation (Graphic element).
struct KindControls {
    // The ids of view are ruled by kView, those of graphic by kGraphic. Both get the role kNone,
    // so a command from them is taken by the frame but runs nothing.
    int kind;
    std::vector<UINT> view, graphic;
};

// A new control of a panel page belongs in one of these lists, or no rule here enables and
// disables it. An empty list is allowed, as for 222, and adds no rows.
const KindControls kKindControls[] = {
    {213, {3101, 3103, 3126, 3128, 3130, 3132, 3134, 3136}, {3105, 3106, 3110, 3111, 3114, 3115, 3119}},
    {214, {3145, 3147, 3170, 3172, 3174, 3176, 3178, 3180}, {3149, 3150, 3154, 3155, 3158, 3159, 3163}},
    {217, {3189, 3191, 3214, 3216, 3218, 3220}, {3193, 3194, 3198, 3199, 3202, 3203, 3207}},
    {223, {5115, 5117, 5140, 5142, 5144, 5146}, {5119, 5120, 5124, 5125, 5128, 5129, 5133}},
    {215, {3227, 3229, 3252, 3254, 3256, 3258, 3260}, {3231, 3232, 3236, 3237, 3240, 3241, 3245}},
    {216, {3267, 3269, 3292, 3294, 3296, 3298, 3300}, {3271, 3272, 3276, 3277, 3280, 3281, 3285}},
    {218, {3306, 3308, 3331, 3333, 3335, 3337, 3339, 3340}, {3310, 3311, 3315, 3316, 3319, 3320, 3324}},
    {219, {4328, 4331, 4316, 4318, 4321, 4323}, {4333, 4334, 4337, 4338, 4341, 4342, 4345}},
    {220, {3362, 3364, 3387, 3389, 3391, 3392, 3395, 3397, 3399}, {3366, 3367, 3371, 3372, 3375, 3376, 3380}},
    {221, {3405, 3407, 3430, 3432, 3434}, {3409, 3410, 3414, 3415, 3418, 3419, 3423}},
    {222, {662, 665}, {}},
    {201, {2351, 2354, 2338, 2340, 2379, 2381, 2383}, {2356, 2357, 2361, 2362, 2365, 2366, 2370}},
    {202, {2629, 2645, 2528, 2530, 2571}, {2661, 2677, 2701, 2717, 2733, 2741, 2773}},
    {212, {3030, 3033, 3059, 3060, 3061}, {3035, 3036, 3039, 3040, 3043, 3044, 3047}},
    {203, {2631, 2646, 2534, 2536, 2573}, {2662, 2678, 2702, 2718, 2734, 2742, 2774}},
    {205, {2632, 2648, 2499, 2542, 2544}, {2664, 2680, 2704, 2719, 2736, 2744, 2776}},
    {204, {2630, 2647, 2501, 2504, 2538, 2540}, {2663, 2679, 2703, 2720, 2735, 2743, 2775}},
    {206, {2633, 2649, 2546, 2548, 2526, 2565, 2575, 2507}, {2665, 2681, 2705, 2721, 2737, 2745, 2777}},
    {207, {2634, 2650, 2550, 2552}, {2666, 2682, 2706, 2722, 2738, 2746, 2778}},
    {208, {2636, 2651, 2554, 2556, 2566}, {2667, 2683, 2707, 2723, 2739, 2747, 2779}},
    {209, {2635, 2652, 2514, 2515, 2520, 2521, 2558, 2560, 2567}, {2668, 2684, 2708, 2724, 2740, 2748, 2780}},
    {200, {2876, 2882, 2828, 2834}, {2888, 2894, 2903, 2909, 2921, 2915, 2933}},
    {210, {2877, 2883, 2829, 2835, 2848, 2850, 2942, 2956, 3454}, {2889, 2896, 2904, 2910, 2922, 2917, 2934}},
    {211, {2878, 2884, 2830, 2836, 2860, 2861}, {2890, 2895, 2905, 2911, 2923, 2916, 2935}},
};

// The kinds' own commands.
const Row kOwnRows[] = {
    {219, Role::kCheck, 4320, Rule::kCheck},
    {219, Role::kCheck, 4367, Rule::kOddRepeat},
    {221, Role::kCheck, 3436, Rule::kCheck},
    {221, Role::kDensity, 3437, Rule::kView},
    {222, Role::kSpecial, 661, Rule::kSpecial},
    {201, Role::kCheck, 3304, Rule::kCheck},
    {201, Role::kCheck, 2343, Rule::kCheck},
    {201, Role::kCheck, 3360, Rule::kOddRepeat},
    {201, Role::kCheck, 61702, Rule::kIntervalRepeat},
    {201, Role::kCheck, 668, Rule::kCheck},
    {201, Role::kNone, 669, Rule::kChordHeight},
    {202, Role::kGrain, 2348, Rule::kGrain, 2805},
    {202, Role::kDensity, 2491, Rule::kView},
    {202, Role::kInsert, 2493, Rule::kView},
    {202, Role::kUnderlay, 2495, Rule::kView},
    {202, Role::kSegment, 2496, Rule::kView},
    {202, Role::kCheck, 61703, Rule::kOddRepeat},
    {202, Role::kNone, 2805, Rule::kTextureCombo},
    {212, Role::kGrain, 3055, Rule::kGrain, 3062},
    {212, Role::kDensity, 3051, Rule::kView},
    {212, Role::kInsert, 3052, Rule::kView},
    {212, Role::kUnderlay, 3053, Rule::kView},
    {212, Role::kSegment, 3054, Rule::kView},
    {212, Role::kNone, 3062, Rule::kTextureCombo},
    {203, Role::kGrain, 2595, Rule::kGrain, 2806},
    {203, Role::kDensity, 2562, Rule::kView},
    {203, Role::kInsert, 2577, Rule::kView},
    {203, Role::kUnderlay, 2581, Rule::kView},
    {203, Role::kSegment, 2585, Rule::kView},
    {203, Role::kNone, 2806, Rule::kTextureCombo},
    {205, Role::kDensity, 2563, Rule::kView},
    {205, Role::kInsert, 2578, Rule::kView},
    {205, Role::kUnderlay, 2580, Rule::kView},
    {207, Role::kBoundaryMenu, 2972, Rule::kView},
    {207, Role::kBoundary, 2509, Rule::kView, 0},
    {207, Role::kBoundary, 2510, Rule::kView, 1},
    {207, Role::kBoundary, 2511, Rule::kView, 2},
    {207, Role::kBoundary, 3455, Rule::kView, 3},
    {207, Role::kGrain, 2599, Rule::kGrain, 2810},
    {207, Role::kDensity, 2564, Rule::kView},
    {207, Role::kInsert, 2579, Rule::kView},
    {207, Role::kUnderlay, 2582, Rule::kView},
    {207, Role::kSegment, 2586, Rule::kView},
    {207, Role::kNone, 2810, Rule::kTextureCombo},
    {208, Role::kGrain, 2600, Rule::kGrain, 2811},
    {208, Role::kUnderlay, 2583, Rule::kView},
    {208, Role::kNone, 2811, Rule::kTextureCombo},
    {209, Role::kBoundaryMenu, 2971, Rule::kView},
    {209, Role::kBoundary, 2626, Rule::kView, 0},
    {209, Role::kBoundary, 2627, Rule::kView, 1},
    {209, Role::kBoundary, 2628, Rule::kView, 2},
    {209, Role::kBoundary, 3456, Rule::kView, 3},
    {209, Role::kGrain, 2601, Rule::kGrain, 2812},
    {209, Role::kUnderlay, 2584, Rule::kView},
    {209, Role::kNone, 2812, Rule::kTextureCombo},
    {200, Role::kToggle, 2841, Rule::kPanelCheck},
    {210, Role::kMotif, 2857, Rule::kView},
    {210, Role::kKeepCodes, 2957, Rule::kView},
    {211, Role::kToggle, 2866, Rule::kPanelCheck},
    {211, Role::kToggle, 2867, Rule::kPanelCheck},
    {211, Role::kMotif, 2869, Rule::kView},
    {600, Role::kTapeMirrorH, 3355, Rule::kTape},
    {600, Role::kTapeMirrorV, 3356, Rule::kTape},
    {600, Role::kTapeRecognise, 3357, Rule::kTape},
};

// Controls of the tape panel without a command of their own; BuildPanelRows gives them the rule
// kTape and the role kNone.
constexpr UINT kTapeControls[] = {3096, 3097, 3346, 3347, 3350, 3351, 3354};

// Flattens the tables into the one list that lookup, update and execution share. The order is
// kept: FindPanelRow takes the first fitting row, and RunBoundaryMenu uses the position of a
// kind's kBoundary rows as the boundary type.
std::vector<Row> BuildPanelRows() {
    std::vector<Row> rows;
    auto add = [&](int kind, Role role, UINT id, Rule rule) {
        // An id of 0 stands for a role the kind lacks and must not become a row, or a message with
        // id 0 could match it.
        if (id) rows.push_back({kind, role, id, rule});
    };
    for (const KindRoles& k : kKindRoles) {
        add(k.kind, Role::kShapePage, k.shape, k.shapeRule);
        add(k.kind, Role::kStitchPage, k.stitch, Rule::kView);
        add(k.kind, Role::kCentreLine, k.centre, Rule::kCentreLine);
        add(k.kind, Role::kLinkLine, k.link, Rule::kView);
        add(k.kind, Role::kGeneral, k.general, Rule::kLive);
        add(k.kind, Role::kElement, k.element, Rule::kElement);
        add(k.kind, Role::kTextureDelete, k.textureDelete, Rule::kTextureDelete);
        add(k.kind, Role::kGraphic, k.graphic, Rule::kGraphic);
        add(k.kind, Role::kMirrorH, k.mirrorH, k.mirror);
        add(k.kind, Role::kMirrorV, k.mirrorV, k.mirror);
    }
    // Role kNone gives these ids an update rule without an action.
    for (const KindControls& k : kKindControls) {
        for (UINT id : k.view) add(k.kind, Role::kNone, id, Rule::kView);
        for (UINT id : k.graphic) add(k.kind, Role::kNone, id, Rule::kGraphic);
    }
    // Copied whole, because these rows also carry arg: the combo's id for kGrain and the boundary
    // type for kBoundary.
    for (const Row& row : kOwnRows) rows.push_back(row);
    for (UINT id : kTapeControls) add(kPanelTapeKind, Role::kNone, id, Rule::kTape);
    return rows;
}

// ---- what a command works on ----

// The panel in the kind's slot and what it shows.
struct ShownPanel {
    // All pointers are borrowed from the bar, the panel or the document. The record is a snapshot
    // for one command or one update and must not be kept beyond it.
    CBarPanelTarget* panel = nullptr;
    CTwoPagePanel* pages = nullptr;
    CStitchBarPanel* common = nullptr;
    CDrawingView* view = nullptr;
    CObject* object = nullptr;
    // 1 means that an object of the design is shown, so changes need an undo step; 0 means a
    // default, which is changed in place.
    int enable = 0;
    // Not the same as view being set: a two-page panel may hold a view that is no CDrawingView,
    // and then this is true while view is null.
    bool hasView = false;  // the panel was given a view
};

// Fills the record by the panel's type, and what a type does not offer stays null or 0. A two-page
// panel gives all the fields. The special shape panel gives just its shape, so enable stays 0
// there and no view is set. The tape panel has its view taken from the frame's active drawing
// view.
ShownPanel FindShownPanel(CMainFrame& frame, int kind) {
    ShownPanel s;
    CPropertyBar* bar = frame.GetPropertyBar();
    s.panel = bar ? bar->GetKindPanel(kind) : nullptr;
    // With no bar or an empty slot the whole record stays empty; callers test panel before they
    // use the rest.
    if (!s.panel) return s;
    if ((s.pages = dynamic_cast<CTwoPagePanel*>(s.panel))) {
        s.common = &s.pages->Common();
        s.view = dynamic_cast<CDrawingView*>(s.pages->ShownView());
        s.hasView = s.pages->ShownView() != nullptr;
        s.object = s.pages->ShownObject();
        s.enable = s.pages->ShownEnable();
    } else if (auto* special = dynamic_cast<CSpecialShapeBarPanel*>(s.panel)) {
        s.object = special->GetShape();
    } else if (auto* tape = dynamic_cast<CTapeBarPanel*>(s.panel)) {
        s.object = tape->ShownTape();
        s.enable = tape->ShownEnable();
        s.view = frame.GetActiveDrawingView();
        s.hasView = s.view != nullptr;
    }
    return s;
}

// The object's switch under a check box's id; null when it has none.
int* PanelFlagOf(CObject* object, UINT id) {
    // A null object fails every cast and ends at the null return, so callers need no test of their
    // own. The result points into the object's own parameters: writing through it changes the
    // object, and it is valid only as long as that object lives.
    if (auto* a = dynamic_cast<CAstroidShapeBase*>(object)) {
        if (id == 4320) return &a->m_params.jump;
        if (id == 4367) return &a->m_params.wholeRepeat;
    }
    // The id is tested together with the type, so another id on the same object goes on to the
    // later casts and ends in null.
    if (auto* h = dynamic_cast<CHelicedBase*>(object); h && id == 3436) return &h->m_params.clockwise;
    if (auto* r = dynamic_cast<CRun*>(object)) {
        switch (id) {
        case 3304: return &r->m_params.insertJump;
        case 2343: return &r->m_params.keepVertices;
        case 3360: return &r->m_params.wholeRepeat;
        case 61702: return &r->m_params.wordA;
        case 668: return &r->m_params.variableLength;
        default: break;
        }
    }
    if (auto* s = dynamic_cast<CSatinBase*>(object); s && id == 61703) return &s->m_params.wordB;
    if (auto* m = dynamic_cast<CManual*>(object); m && id == 2841) return &m->m_params.jump;
    if (auto* f = dynamic_cast<CMotifFillBase*>(object)) {
        if (id == 2866) return &f->m_params.clip;
        if (id == 2867) return &f->m_params.stopRotation;
    }
    if (auto* d = dynamic_cast<CDupFill*>(object); d && id == 2957) return &d->m_params.keepCodes;
    return nullptr;
}

// Null for the types without a repeat count; the repeat rules then disable their check box.
const int* RepeatCountOf(CObject* object) {
    if (auto* a = dynamic_cast<CAstroidShapeBase*>(object)) return &a->m_params.repeat;
    if (auto* r = dynamic_cast<CRun*>(object)) return &r->m_params.repeat;
    if (auto* s = dynamic_cast<CSatinBase*>(object)) return &s->m_params.repeat;
    return nullptr;
}

// The records the density, insert and segment sheets edit.
struct SheetRecords {
    // A null pointer means the object has no such record, and RunRecordSheet then ends as if its
    // sheet had been cancelled.
    DensityParams* density = nullptr;
    SatinInsertParams* insert = nullptr;
    SatinSplitParams* split = nullptr;
};

SheetRecords SheetRecordsOf(CObject* object) {
    SheetRecords r;
    // One lambda serves several parameter types. Each must have density, while the requires tests
    // look at compile time for insert and split and drop the assignment where the type has none. A
    // type that gains such a field is picked up here with no further change.
    auto take = [&r](auto& params) {
        r.density = &params.density;
        if constexpr (requires { params.insert; }) r.insert = &params.insert;
        if constexpr (requires { params.split; }) r.split = &params.split;
    };
    // At most one branch applies. The pointers lead into the object itself, so a sheet's result
    // written through them lands in the shown object. A null object passes all the casts and
    // leaves the record empty.
    if (auto* s = dynamic_cast<CSatinBase*>(object)) take(s->m_params);
    else if (auto* t = dynamic_cast<CTASatinBase*>(object)) take(t->m_params);
    else if (auto* j = dynamic_cast<CJumpSatBase*>(object)) take(j->m_params);
    else if (auto* c = dynamic_cast<CTurnCeedBase*>(object)) take(c->m_params);
    else if (auto* h = dynamic_cast<CHelicedBase*>(object)) take(h->m_params);
    return r;
}

// ---- the rules ----

void UpdateByRule(CMainFrame& frame, const Row& row, CCmdUI& ui) {
    const ShownPanel s = FindShownPanel(frame, row.kind);
    // Any active child view counts here, not just a drawing view; without one nearly every rule
    // disables its control.
    const bool active = frame.GetActiveMDIView() != nullptr;
    if (!s.panel) {
        if (row.rule == Rule::kTextureCombo) ui.Enable(FALSE);
        return;
    }
    CStitchBarPanel* c = s.common;
    switch (row.rule) {
    case Rule::kLive:
        // Three outcomes: disabled without an active view, enabled for a design object alone when
        // the panel has a view, and left as it was when the panel has none yet.
        if (!active) ui.Enable(FALSE);
        else if (s.hasView) ui.Enable(s.enable == 1);
        break;
    case Rule::kView: ui.Enable(active); break;
    case Rule::kPanelView:
        // Like kLive but without the test of enable, so the button also works while a default is
        // shown.
        if (!active) ui.Enable(FALSE);
        else if (s.hasView) ui.Enable(TRUE);
        break;
    case Rule::kCentreLine: {
        // A default can have its centre line edited at any time. An object of the design needs an
        // EdCurve as its guide of role 1, since that is the curve EditCentreLine changes.
        if (!s.hasView || !active) {
            ui.Enable(FALSE);
            break;
        }
        auto* run = dynamic_cast<CStitchRun*>(s.object);
        bool on = s.enable == 0 || (run && GetObjectType(run->GetGuideOfRole(1)) == kTypeEdCurve);
        // With a text guide EditCentreLine uses the object's own m_pEdge in place of the guide, so
        // the type of the guide does not matter here.
        if (row.kind == kPanelEdgeSatKind && run && run->HasTextGuide()) on = true;
        ui.Enable(on);
        break;
    }
    case Rule::kElement:
        // Follows the two halves of RunElement: with m_bEnable set the command edits the shown
        // pattern, otherwise the choice in the element list decides what opens. The list may have
        // no window yet; the choice is then -1, which matches nothing.
        if (!active || !c) ui.Enable(FALSE);
        else if (c->m_bEnable) ui.Enable(c->m_bPatternArea == 1);
        else {
            // Only the tatami's default opens its texture or pattern.
            const int choice = c->m_cmbElement.GetSafeHwnd() ? c->m_cmbElement.GetCurSel() : -1;
            ui.Enable(row.kind == kPanelTatamiKind && (choice == kElementTwill || choice == kElementPattern));
        }
        break;
    case Rule::kTextureDelete:
    case Rule::kGraphic:
    case Rule::kMirror: {
        if (!active) {
            ui.Enable(FALSE);
            break;
        }
        // Without the common part or its view the state is left untouched, not disabled.
        if (!c || !c->m_pView) break;
        if (row.rule == Rule::kMirror && !c->m_pElement) break;
        // Splits the buttons into two exclusive groups. With m_bEmptyCurve at 1 the texture can be
        // deleted but the graphic and mirror controls are off; with any other value it is the
        // reverse. Both groups need m_bEnable at 1 as well.
        const bool mainTexture = c->m_bEmptyCurve == 1;
        ui.Enable(c->m_bEnable == 1 && (row.rule == Rule::kTextureDelete ? mainTexture : !mainTexture));
        break;
    }
    case Rule::kCheck:
    case Rule::kOddRepeat:
    case Rule::kIntervalRepeat: {
        if (!active) {
            ui.Enable(FALSE);
            break;
        }
        if (!s.object) break;
        const int* flag = PanelFlagOf(s.object, row.id);
        // An object without this switch shows an unchecked box. For kCheck the rule ends after
        // this, so only the repeat rules go on to enable or disable.
        ui.SetCheck(flag && *flag ? 1 : 0);
        if (row.rule == Rule::kCheck) break;
        const int* repeat = RepeatCountOf(s.object);
        // Enabled for 3, 5, 7 and so on. A count of 5 passes both tests, 4 fails the remainder and
        // 1 fails the lower bound.
        bool on = repeat && *repeat >= 3 && *repeat % 2 == 1;
        if (row.rule == Rule::kIntervalRepeat) {
            // The switch of id 3360 excludes this one: while wholeRepeat is on, the interval box
            // is disabled even for a fitting count.
            const int* whole = PanelFlagOf(s.object, 3360);
            on = on && whole && *whole == 0;
        }
        ui.Enable(on);
        break;
    }
    case Rule::kGrain: {
        if (!active) {
            ui.Enable(FALSE);
            break;
        }
        auto* params = dynamic_cast<CStitchParamPanel*>(s.panel);
        // The row's arg is the id of the combo beside the button. Item 0 has nothing to open, so
        // the selection must be above it; no selection is -1 and fails too. RunGrain acts on items
        // 1 and 2.
        CComboBox* combo = params ? params->Combo(static_cast<UINT>(row.arg)) : nullptr;
        ui.Enable(s.enable == 0 && combo && combo->GetCurSel() > 0);
        break;
    }
    case Rule::kTextureCombo: ui.Enable(active && s.enable == 0); break;
    case Rule::kChordHeight: {
        // Looks up 668 and not the row's own 669: the chord height has no switch itself but
        // depends on the variable length of the same run.
        const int* flag = PanelFlagOf(s.object, 668);
        ui.Enable(active && flag && *flag == 1);
        break;
    }
    case Rule::kSpecial: {
        if (!active) {
            ui.Enable(FALSE);
            break;
        }
        auto* shape = dynamic_cast<CSpecialShape*>(s.object);
        // The same cases in which RunSpecial opens something; keep the two conditions in step, or
        // an enabled button would do nothing.
        ui.Enable(shape && (shape->m_nMode == CSpecialShape::kStitchMode || shape->m_nKind == 301 ||
                            shape->m_nKind == 302));
        break;
    }
    case Rule::kPanelCheck: {
        if (!active) {
            ui.Enable(FALSE);
            break;
        }
        auto* params = dynamic_cast<CStitchParamPanel*>(s.panel);
        // The check is read from the panel's member, not from the object. RunToggle writes both,
        // which keeps the box and the object in agreement.
        const int* member = params ? params->ToggleMember(row.id) : nullptr;
        ui.SetCheck(member && *member ? 1 : 0);
        break;
    }
    case Rule::kTape: ui.Enable(active && s.hasView && s.object && s.enable == 1); break;
    }
}

// ---- the commands ----

// Runs a sheet on the shown object: a copy kept for the undo step of an
// object of the design, the result (after the caller's copy-back) applied
// as one step on OK; a default changes in place.
template <class RunSheet>
void RunSheetOnShown(const ShownPanel& s, RunSheet run) {
    // The copy has to be taken before the sheet runs, because a sheet may write into the object
    // while it is open. On any result but IDOK the copy is just freed and no undo step arises. The
    // callable must return the sheet's result and do its own copy-back before that.
    if (!s.object) return;
    std::unique_ptr<CObject> before(s.enable == 1 ? CloneObject(s.object) : nullptr);
    if (run() != IDOK) return;
    if (before && s.view) s.view->Editing().ApplyToSelection(before.get(), 1);
}

// A change of the shown object's own fields as one undo step, or of the
// default in place.
template <class Change>
void ChangeShown(const ShownPanel& s, Change change) {
    // The change is unconditional once an object is shown, so callers must first make sure that
    // there is something to change; otherwise an empty undo step would be recorded.
    if (!s.object) return;
    std::unique_ptr<CObject> before(s.enable == 1 ? CloneObject(s.object) : nullptr);
    change(s.object);
    if (before && s.view) s.view->Editing().ApplyToSelection(before.get(), 1);
}

// For the textures of defaults: the sheet gets the texture itself, and no undo step is made.
void OpenDefaultTexture(CMainFrame& frame, CSlantTexture* texture) {
    if (!texture) return;
    CSlantTextureSheet sheet(&frame, texture);
    sheet.DoModal();
}

void ChoosePatternClip(CMainFrame& frame) {
    // Has to come before the dialog is built, which takes the clip list and the current position
    // from the frame.
    frame.RefreshClipSelection();
    // The dialog writes the opening item back on Cancel, when it gives the
    // list back as copies; OK makes the chosen item current.
    CPatternDlg dlg(&frame, frame.m_patternClips, &frame.m_posCurPattern);
    if (dlg.DoModal() == IDOK) frame.SetCurPatternClip(dlg.m_posResult);
}

// Returns 1 only after OK has made the chosen motif current, so that RunMotif does not refit the
// step after Cancel.
int ChooseMotifClip(CMainFrame& frame) {
    frame.RefreshClipSelection();
    CMotifDlg dlg(&frame, frame.m_motifClips, &frame.m_posCurMotif);
    if (dlg.DoModal() != IDOK) return 0;
    frame.SetCurMotifClip(dlg.m_posResult);
    return 1;
}

void RunPageSwitch(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    if (!s.pages) return;
    // The stitch page is page 0 and the shape page is page 1. RunByRole sends only these two roles
    // here, so anything else counts as the shape page.
    if (row.role == Role::kStitchPage) {
        s.pages->SwitchPage(0);
        return;
    }
    s.pages->SwitchPage(1);
    // The run's element list follows the guide the node-edit tool edits.
    CDrawingView* active = frame.GetActiveDrawingView();
    // Needed only for kind 201 with the node-edit tool active: opening the page then brings the
    // element list to the guide picked in the view.
    if (row.kind == kPanelRunKind && active && active->m_nTool == kPanelNodeEditTool && frame.GetPropertyBar()) {
        auto* doc = dynamic_cast<CDrawingDoc*>(active->GetDocument());
        if (CObject* current = doc ? doc->GetCurrentObject() : nullptr)
            frame.GetPropertyBar()->SyncElementFromPosition(current, active->Selection().m_posPickedGuide);
    }
}

void RunElement(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    CStitchBarPanel* c = s.common;
    if (!c) return;
    if (c->m_bEnable) {
        // Every kind, the run too, records the edited pattern as one step.
        auto* view = dynamic_cast<CDrawingView*>(c->m_pView);
        if (!c->m_pObject || !c->m_pPattern) return;
        // The dialog edits the pattern, but the undo step needs the state of the whole object, so
        // the object is copied and not the pattern alone.
        std::unique_ptr<CObject> before(CloneObject(c->m_pObject));
        if (frame.EditPatternProperties(c->m_pPattern, 0, &frame, 0) == IDOK && view)
            view->Editing().ApplyToSelection(before.get(), 1);
        return;
    }
    // From here on a default is shown. Just kind 209 goes on, by the same choices 3 and 4 for
    // which UpdateByRule enables the button.
    if (row.kind != kPanelTatamiKind || !c->m_cmbElement.GetSafeHwnd()) return;
    const int choice = c->m_cmbElement.GetCurSel();
    if (choice == kElementTwill) OpenDefaultTexture(frame, frame.GetObjectParams().GetCeedTexture(kPanelTatamiKind));
    else if (choice == kElementPattern) ChoosePatternClip(frame);
}

void RunGraphic(CMainFrame& frame, const ShownPanel& s) {
    CStitchBarPanel* c = s.common;
    if (!c || !c->m_pElement || !c->m_pObject) return;
    auto* view = dynamic_cast<CDrawingView*>(c->m_pView);
    // The element is a part of m_pObject, and the undo step works on the whole object, so that is
    // what gets copied. Cancel frees the copy and records nothing.
    std::unique_ptr<CObject> before(CloneObject(c->m_pObject));
    if (::EditObjectProperties(c->m_pElement, &frame, 1, 0) == IDOK && view) view->Editing().ApplyToSelection(before.get(), 1);
}

void RunTextureDelete(const ShownPanel& s) {
    CStitchBarPanel* c = s.common;
    auto* view = c ? dynamic_cast<CDrawingView*>(c->m_pView) : nullptr;
    // All is checked before anything is touched: no dialog stands between the click and the
    // deletion, and without a view the deletion could not be recorded as a step.
    if (!c || !c->m_pObject || !view) return;
    std::unique_ptr<CObject> before(CloneObject(c->m_pObject));
    c->DeleteElement(c->m_nElement);
    view->Editing().ApplyToSelection(before.get(), 1);
}

void RunLinkLine(CMainFrame& frame, const ShownPanel& s) {
    // When link settings are global, a default has none of its own to edit, so the option sheet
    // opens at its link line pages. The panel's view is preferred, the active one is the fallback.
    // An object of the design still gets its own sheet.
    if (m_bGlobalLinkPara && s.enable == 0) {
        if (s.view) s.view->CommandGroups().Settings().ShowOptionSheet(COptionSheet::kLinkLinePages);
        else if (CDrawingView* active = frame.GetActiveDrawingView()) active->CommandGroups().Settings().ShowOptionSheet(COptionSheet::kLinkLinePages);
        return;
    }
    RunSheetOnShown(s, [&] {
        CLinkSheet sheet(&frame, s.object);
        return sheet.DoModal();
    });
}

void RunRecordSheet(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    // Taken from the shown object before the sheet opens and written through after OK; the
    // pointers stay good because the sheet works on that same object.
    const SheetRecords records = SheetRecordsOf(s.object);
    // The return type is spelled out because the branches return both IDCANCEL, an int, and the
    // INT_PTR of DoModal, which a deduced type could not join where the two differ.
    RunSheetOnShown(s, [&]() -> INT_PTR {
        switch (row.role) {
        case Role::kGeneral: {
            CStitchGeneralSheet sheet(&frame, s.object);
            return sheet.DoModal();
        }
        case Role::kDensity: {
            // IDCANCEL makes RunSheetOnShown stop before the undo step, so an object without the
            // record stays as it was.
            if (!records.density) return IDCANCEL;
            CSpaceSheet sheet(&frame, *records.density, 1);
            const INT_PTR result = sheet.DoModal();
            // Must happen before the lambda returns, since RunSheetOnShown applies the object as
            // the step's result right afterwards.
            if (result == IDOK) *records.density = sheet.m_params;
            return result;
        }
        case Role::kInsert: {
            if (!records.insert) return IDCANCEL;
            CInsertSheet sheet(&frame, *records.insert, s.object);
            return sheet.DoModal();
        }
        case Role::kUnderlay: {
            // Kind 209 has an underlay sheet of its own; the other kinds with this role share the
            // satin one.
            if (row.kind == kPanelTatamiKind) {
                CTTMBackGroundSheet sheet(&frame, s.object);
                return sheet.DoModal();
            }
            CSatinBackGrouSheet sheet(&frame, s.object);
            return sheet.DoModal();
        }
        case Role::kSegment: {
            if (!records.split) return IDCANCEL;
            CSegSheet sheet(&frame, *records.split);
            const INT_PTR result = sheet.DoModal();
            if (result == IDOK) *records.split = sheet.m_block;
            return result;
        }
        default: return IDCANCEL;
        }
    });
}

void RunGrain(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    auto* params = dynamic_cast<CStitchParamPanel*>(s.panel);
    CComboBox* combo = params ? params->Combo(static_cast<UINT>(row.arg)) : nullptr;
    // A missing panel or combo gives -1, which leads to no action. Item 1 opens the kind's default
    // texture, item 2 the choice of a pattern clip.
    const int choice = combo ? combo->GetCurSel() : -1;
    if (choice == 1) OpenDefaultTexture(frame, frame.GetObjectParams().GetTextureFor(row.kind));
    else if (choice == 2) ChoosePatternClip(frame);
}

void RunCheck(const ShownPanel& s, const Row& row) {
    // Asked before ChangeShown so that an object without this switch does not get an undo step in
    // which nothing changed. It also guarantees that the pointer fetched inside the lambda is not
    // null.
    if (!PanelFlagOf(s.object, row.id)) return;
    // Turning the run's variable length off on a design object is one
    // undo step like every other switch, so undo can take it back.
    ChangeShown(s, [&](CObject* object) {
        int* flag = PanelFlagOf(object, row.id);
        *flag = *flag == 0 ? 1 : 0;
    });
}

void RunSpecial(CMainFrame& frame, const ShownPanel& s) {
    auto* shape = dynamic_cast<CSpecialShape*>(s.object);
    if (!shape) return;
    // In stitch mode the shape takes its stitches from a default object, so the properties of that
    // default open, not those of the shape. Otherwise the shape's own properties open, for kinds
    // 301 and 302 alone.
    if (shape->m_nMode == CSpecialShape::kStitchMode) {
        if (CObject* def = frame.GetObjectParams().GetDefaultObject(shape->m_nStitchType))
            frame.EditObjectProperties(def, 0, &frame, 1, 0);
    } else if (shape->m_nKind == 301 || shape->m_nKind == 302) {
        frame.EditObjectProperties(shape, 0, &frame, 1, 0);
    }
}

void RunTapeCommand(const ShownPanel& s, const Row& row) {
    if (!s.object || !s.view) return;
    // Handed to the view as a command message, so this path makes neither a copy nor an undo step;
    // the mirror commands below do both.
    if (row.role == Role::kTapeRecognise) {
        constexpr UINT kRecogniseTape = 5067;
        s.view->SendMessage(WM_COMMAND, kRecogniseTape);
        return;
    }
    std::unique_ptr<CObject> before(CloneObject(s.object));
    if (row.role == Role::kTapeMirrorH) MirrorObjectHorizontally(s.object, nullptr);
    else MirrorObjectVertically(s.object, nullptr);
    s.view->Editing().ApplyToSelection(before.get(), 1);
}

// ---- the further kinds' own commands ----

int* BoundaryTypeOf(CObject* object) {
    // The result points into the object, so callers can read the type or set it. A null object or
    // one of another type gives null.
    if (auto* t = dynamic_cast<CTurnCeedBase*>(object)) return &t->m_params.boundaryType;
    if (auto* c = dynamic_cast<CCeedBase*>(object)) return &c->m_params.boundaryType;
    return nullptr;
}

// The panel shows the object as it is now (a default changed in place has
// no apply to refresh it).
void ShowAgain(CMainFrame& frame, int kind) {
    // Looks the panel up again instead of taking the caller's snapshot, so that the refresh works
    // with what the panel holds after the change.
    const ShownPanel s = FindShownPanel(frame, kind);
    if (s.pages && s.object) s.pages->Update(s.pages->ShownView(), s.object, s.pages->ShownFrame(), s.enable);
}

void RunBoundaryMenu(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    CPropertyBar* bar = frame.GetPropertyBar();
    const int* type = BoundaryTypeOf(s.object);
    if (!bar || !type) return;
    std::vector<UINT> items;
    // Position in items serves as boundary type. For 207 the ids 2509, 2510, 2511 and 3455 land at
    // 0 to 3, the same as their arg. The rows in kOwnRows must therefore stay in ascending order
    // of arg, or the menu would check one item while RunBoundary sets another type.
    for (const Row& r : panelcmd::Rows())
        if (r.kind == row.kind && r.role == Role::kBoundary) items.push_back(r.id);
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    // The menu is given the addresses of these bitmaps, so they are declared outside the loop and
    // have to outlive the menu's use. The loop stops at 4 to stay within the array.
    CBitmap pictures[4];
    for (size_t i = 0; i < items.size() && i < 4; ++i) {
        LoadBitmapResource(pictures[i], CStitchParamPanel::BorderPicture(static_cast<int>(i)));
        menu.AppendMenu(MF_BITMAP, items[i], reinterpret_cast<LPCTSTR>(&pictures[i]));
    }
    // A stored type outside the list leaves every item unchecked instead of indexing past the end.
    // Type 2 of kind 207 checks id 2511.
    if (*type >= 0 && *type < static_cast<int>(items.size()))
        menu.CheckMenuItem(items[static_cast<size_t>(*type)], MF_BYCOMMAND | MF_CHECKED);
    // Under the boundary button's item of the page.
    const int item = row.kind == kPanelTatamiKind ? 12 : 3;
    // Stays empty when the bar has fewer items, and the menu then opens at the top left corner of
    // the bar's client area.
    CRect r(0, 0, 0, 0);
    if (item < bar->GetCount()) bar->GetItemRect(item, &r);
    bar->ClientToScreen(&r);
    // The flag covers just the time the menu is open; TrackPopupMenu returns once it closes. Set
    // and clear must stay paired around it. The chosen item reaches the frame as an ordinary
    // command and runs RunBoundary.
    frame.SetMenuTracking();
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, r.left, r.bottom, &frame);
    frame.ClearMenuTracking();
    // Destroyed explicitly here, because at the end of the function the pictures, declared later,
    // would go before the menu that refers to them.
    menu.DestroyMenu();
}

void RunBoundary(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    const int* type = BoundaryTypeOf(s.object);
    // Choosing the type already set does nothing, which avoids an empty undo step.
    if (!type || *type == row.arg) return;
    ChangeShown(s, [&](CObject* object) { *BoundaryTypeOf(object) = row.arg; });
    ShowAgain(frame, row.kind);
}

void RunToggle(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    auto* params = dynamic_cast<CStitchParamPanel*>(s.panel);
    int* member = params ? params->ToggleMember(row.id) : nullptr;
    // Both the panel's member and the object's switch must exist before either is written, so the
    // two cannot drift apart.
    if (!member || !PanelFlagOf(s.object, row.id)) return;
    // The new value comes from the panel's member, and the object is set to it rather than flipped
    // on its own. Even if the two differed before, they agree afterwards.
    const int value = *member == 0 ? 1 : 0;
    *member = value;
    ChangeShown(s, [&](CObject* object) { *PanelFlagOf(object, row.id) = value; });
    ShowAgain(frame, row.kind);
}

void RunKeepCodes(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    if (!PanelFlagOf(s.object, row.id)) return;
    // Unlike RunToggle this flips the object's own switch and leaves it to ShowAgain to bring the
    // panel up to date.
    ChangeShown(s, [&](CObject* object) {
        int* flag = PanelFlagOf(object, row.id);
        *flag = *flag == 0 ? 1 : 0;
    });
    ShowAgain(frame, row.kind);
}

void RunMotif(CMainFrame& frame, const ShownPanel& s, const Row& row) {
    // A design object carries its own motif, which is edited in a sheet with an undo step. A
    // default has the frame's current motif clip chosen instead, with no step.
    if (s.enable == 1) {
        auto* fill = dynamic_cast<CStitchFill*>(s.object);
        CMotif* motif = fill ? fill->GetMotifPattern() : nullptr;
        if (!motif) return;
        RunSheetOnShown(s, [&] {
            CMotifSheet sheet(&frame, motif, 1);
            return sheet.DoModal();
        });
        return;
    }
    if (!ChooseMotifClip(frame)) return;
    constexpr UINT kDupFillMotif = 2857;
    // Only the motif button of kind 210 goes on: its panel fits the step to the motif just chosen.
    // The id tells it from 2869 of kind 211, which has the same role.
    if (row.id == kDupFillMotif)
        if (auto* dupFill = dynamic_cast<CDupFillBarPanel*>(s.panel)) dupFill->FitStepToMotif();
}

void RunByRole(CMainFrame& frame, const Row& row) {
    // Found once and passed on, so that all parts of a command work on the same panel and object
    // even if the command opens a dialog.
    const ShownPanel s = FindShownPanel(frame, row.kind);
    if (!s.panel) return;
    switch (row.role) {
    case Role::kShapePage:
    case Role::kStitchPage: RunPageSwitch(frame, s, row); break;
    case Role::kCentreLine: {
        // A default object's sheet reaches the object its tool is drawing.
        CObject* object = s.enable == 1 ? s.object : s.view ? s.view->Tools().GetObjectUnderInput(row.kind) : nullptr;
        // The object may be null for a default, when there is no view or nothing is being drawn;
        // EditCentreLine then edits the kind's default curve alone.
        frame.EditCentreLine(object, row.kind, s.enable, s.view);
        break;
    }
    case Role::kLinkLine: RunLinkLine(frame, s); break;
    case Role::kGeneral:
    case Role::kDensity:
    case Role::kInsert:
    case Role::kUnderlay:
    case Role::kSegment: RunRecordSheet(frame, s, row); break;
    case Role::kElement: RunElement(frame, s, row); break;
    case Role::kTextureDelete: RunTextureDelete(s); break;
    case Role::kGraphic: RunGraphic(frame, s); break;
    case Role::kMirrorH: panelcmd::MirrorGuidesH(s.common); break;
    case Role::kMirrorV: panelcmd::MirrorGuidesV(s.common); break;
    case Role::kGrain: RunGrain(frame, s, row); break;
    case Role::kCheck: RunCheck(s, row); break;
    case Role::kSpecial: RunSpecial(frame, s); break;
    case Role::kTapeMirrorH:
    case Role::kTapeMirrorV:
    case Role::kTapeRecognise: RunTapeCommand(s, row); break;
    case Role::kBoundaryMenu: RunBoundaryMenu(frame, s, row); break;
    case Role::kBoundary: RunBoundary(frame, s, row); break;
    case Role::kToggle: RunToggle(frame, s, row); break;
    case Role::kKeepCodes: RunKeepCodes(frame, s, row); break;
    case Role::kMotif: RunMotif(frame, s, row); break;
    case Role::kNone: break;
    }
}

// The row of the id whose kind's panel the bar holds; null when none.
const Row* FindPanelRow(CMainFrame& frame, UINT id) {
    // An id counts only while the bar holds a panel of its kind; otherwise the message goes on to
    // the routes after it in OnCmdMsg. The pointer leads into the static list of Rows and stays
    // valid.
    CPropertyBar* bar = frame.GetPropertyBar();
    if (!bar) return nullptr;
    for (const Row& row : panelcmd::Rows())
        if (row.id == id && bar->GetKindPanel(row.kind)) return &row;
    return nullptr;
}

void MirrorGuidesOfCurrent(CStitchBarPanel* common, bool leftRight) {
    // Works on the document's current object, not on the one the panel shows. Each step of the
    // chain passes null on, so a missing panel, view or document ends at the one test below.
    auto* view = common ? dynamic_cast<CDrawingView*>(common->m_pView) : nullptr;
    auto* doc = view ? dynamic_cast<CDrawingDoc*>(view->GetDocument()) : nullptr;
    CObject* object = doc ? doc->GetCurrentObject() : nullptr;
    auto* guides = object ? static_cast<CObList*>(GetObjectPart(object, kPartGuides)) : nullptr;
    const DrawObjectHeader* header = object ? GetObjectHeader(object) : nullptr;
    if (!guides || guides->IsEmpty() || !header) return;
    // Copied only after the tests, when it is certain that guides will be mirrored and a step
    // recorded.
    std::unique_ptr<CObject> before(CloneObject(object));
    // Every guide turns once about the object's own centre line, so that
    // the guides and the stitches made from them stay together.
    const DrawObjectHeader centre = *header;
    // The axis comes from a copy of the header, so it stays the same for every guide whatever the
    // mirroring does to the object meanwhile. One step then covers all guides together.
    for (POSITION pos = guides->GetHeadPosition(); pos;) {
        CObject* guide = guides->GetNext(pos);
        if (leftRight) MirrorObjectHorizontally(guide, &centre);
        else MirrorObjectVertically(guide, &centre);
    }
    view->Editing().ApplyToSelection(before.get(), 1);
}

}  // namespace

// Built at the first call and never changed after that, which is why callers may keep pointers to
// single rows.
const std::vector<Row>& panelcmd::Rows() {
    static const std::vector<Row> rows = BuildPanelRows();
    return rows;
}

void panelcmd::MirrorGuidesH(CStitchBarPanel* common) { MirrorGuidesOfCurrent(common, true); }
void panelcmd::MirrorGuidesV(CStitchBarPanel* common) { MirrorGuidesOfCurrent(common, false); }

// The panel rows come first, so an id of a panel in the bar never reaches the views or the
// document. Next come the vector panels, then the usual MFC routing, and last the language and bar
// commands, which get only what nobody took. Moving a route changes who wins an id.
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        if (const Row* row = FindPanelRow(*this, nID)) {
            // For a command, a non-null pHandlerInfo means that MFC merely asks whether a handler
            // exists. The answer is TRUE, but the command must not run.
            if (nCode == CN_UPDATE_COMMAND_UI) {
                if (pExtra) UpdateByRule(*this, *row, *static_cast<CCmdUI*>(pExtra));
            } else if (!pHandlerInfo) {
                RunByRole(*this, *row);
            }
            // Taken even when the role is kNone or the rule left the control alone, so the routing
            // below does not treat the id as one without a handler.
            return TRUE;
        }
        if (OnVectorPanelCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    }
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // The language commands that no design window took.
    if (RouteLanguageCommand(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // The zoom, page, general, text and picture bars (mainframepagecmds.cpp).
    return RouteBarCommand(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::EditCentreLine(CObject* object, int kind, int enable, CDrawingView* view) {
    // line is the curve of the object to be edited; found tells that it is a guide of role 1 and
    // not the edge of an edge satin.
    CEdCurve* line = nullptr;
    bool found = false;
    auto* edge = dynamic_cast<CEdgeSat*>(object);
    if (object) {
        auto* run = dynamic_cast<CStitchRun*>(object);
        auto* first = run ? dynamic_cast<CEdCurve*>(run->GetGuideOfRole(1)) : nullptr;
        if (kind == kPanelEdgeSatKind) {
            // Starts with the object's own edge and prefers the guide of role 1, unless a text
            // guide is present. With the edge alone found stays false, and the object is then
            // updated through SetEdgeParams.
            line = edge ? edge->m_pEdge.get() : nullptr;
            if (edge && !edge->HasTextGuide() && first) {
                line = first;
                found = true;
            }
        } else {
            // Outside the edge satin there is no substitute for the guide, so an object without
            // such a curve has nothing to edit.
            if (!first) return FALSE;
            line = first;
            found = true;
        }
    } else if (enable) {
        // A design object was announced but none was given; the defaults must not be changed in
        // its place.
        return FALSE;
    }
    if (object && enable && view) {
        if (!line) return FALSE;
        // The sheet works on its own m_curve, and the object changes only after OK. The copy for
        // undo is still taken before that, as the values are written into the object itself.
        std::unique_ptr<CObject> before(CloneObject(object));
        CMiddleSheet sheet(this, line);
        if (sheet.DoModal() != IDOK) return FALSE;
        // The marks are hidden while the object still has its old shape; the frame is computed
        // anew only after the step is applied, when the new shape stands.
        view->Selection().ShowSelectionMarks(0);
        // An edge satin takes the values through its own method, even when the sheet was opened on
        // its guide; other kinds have them copied into the guide.
        if (edge && kind == kPanelEdgeSatKind) edge->SetEdgeParams(sheet.m_curve, TRUE, FALSE);
        else line->CopyOffsetParams(&sheet.m_curve, TRUE);
        view->Editing().ApplyToSelection(before.get(), 1);
        view->Selection().RecalcSelectionFrame(1);
        return TRUE;
    }
    // A default, or an object the tool is still drawing: the kind's default
    // centre line takes the values, with no undo step.
    CObjectParamSet& params = GetObjectParams();
    // A set read from an older file may lack the curves; the kind's own is
    // made then, as for every new set.
    if (!params.GetTextureCurve(kind)) params.EnsureDefaultTextures(CObjectParamSet::kEnsureCurves);
    // Fetched after the curves are ensured, since the lookup before that may have found none. If
    // there is still none, the command ends with FALSE.
    CEdCurve* def = params.GetTextureCurve(kind);
    if (!def) return FALSE;
    // The values of the object being drawn go into the default first, so the sheet opens with what
    // the user sees on the screen.
    if (found && line) def->CopyOffsetParams(line, FALSE);
    CMiddleSheet sheet(this, def);
    if (sheet.DoModal() != IDOK) return FALSE;
    def->CopyOffsetParams(&sheet.m_curve, FALSE);
    // The default is already set at this point and serves as the source for the object too, so the
    // two have the same values afterwards.
    if (found && line) {
        if (edge && kind == kPanelEdgeSatKind) edge->SetEdgeParams(*def, TRUE, TRUE);
        else line->CopyOffsetParams(def, TRUE);
        // The object under input shows its new sides at once.
        if (view && view->GetSafeHwnd()) view->Invalidate();
    } else if (edge) {
        // Reached by an edge satin whose line is not a guide of role 1, for example one with a
        // text guide; it still takes the new values.
        edge->SetEdgeParams(*def, TRUE, TRUE);
    }
    return TRUE;
}

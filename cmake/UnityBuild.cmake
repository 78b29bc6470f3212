# Batched compilation of the two libraries (STITCHORA_UNITY): the files of one
# folder are compiled a few to a unit, so that the headers, the precompiled
# header and the inline code they share are parsed, instantiated and
# sanitizer-instrumented once a batch instead of once a file. Batches never
# cross a folder, so that a file added or left out changes only the batches of
# its own folder.
set(STITCHORA_UNITY_BATCH_SIZE 8 CACHE STRING "Files of one folder compiled to one unit")

# Files that keep file-local helpers, constants or types under a name that
# another file of their folder also uses for its own: compiled alone. A file
# that fails to compile only when batched (a redefinition, or a call made
# ambiguous) belongs here, unless the two helpers are one thing to be shared.
set(STITCHORA_UNITY_ALONE
  document/docstitchpath.cpp
  engines/regionfill_generate.cpp
  engines/satincorners.cpp
  engines/satinechar.cpp
  engines/satinends.cpp
  engines/satinengine.cpp
  engines/satinfillfinish.cpp
  engines/satinfillpath.cpp
  engines/satingeom.cpp
  engines/satinguides.cpp
  engines/satinlanes.cpp
  engines/satinpasses.cpp
  engines/satinpatterns.cpp
  engines/satinrails.cpp
  engines/satintwill.cpp
  engines/satinunderlay.cpp
  engines/satinunderlay_nested.cpp
  engines/satinvary.cpp
  engines/stitchrecognizer.cpp
  exchange/dxfwriter.cpp
  geometry/distrange.cpp
  geometry/polyline_engine.cpp
  geometry/polyline_offset_arcs.cpp
  geometry/polyline_offset_cleanup.cpp
  geometry/splitsegments.cpp
  lettering/textlayout.cpp
  lettering/textselect.cpp
  lettering/worddraw.cpp
  lettering/wordedit.cpp
  machine/datfile.cpp
  machine/designcompile.cpp
  machine/exportdesign.cpp
  machine/header48reader.cpp
  machine/ncfile.cpp
  machine/outputparams_profile.cpp
  machine/patfile.cpp
  machine/pldfile.cpp
  machine/recordpasses.cpp
  machine/sasfile.cpp
  machine/sequincodes.cpp
  machine/zrtfile.cpp
  objects/groupgeometry.cpp
  objects/grouppaths.cpp
  objects/groupstitches.cpp
  objects/shapes/circleconvert.cpp
  objects/shapes/ellipseedit.cpp
  objects/shapes/line.cpp
  objects/shapes/rectangleedit.cpp
  objects/shapes/shapepaint.cpp
  objects/shapes/shapepick.cpp
  objects/shapes/trapeziumfan.cpp
  objects/stitchdraw.cpp
  objects/stitchentry.cpp
  objects/stitchguides.cpp
  platform/win/bars/toolbar.cpp
  platform/win/bars/toolbarctrl.cpp
  platform/win/cursorpicture.cpp
  platform/win/dialogs/propsheet.cpp
  stitchobjects/run.cpp
  stitchobjects/satingenerate.cpp
  stitchobjects/shapes/shapemotifs.cpp
  stitchobjects/tape/taperecords.cpp
  stitchobjects/tatami.cpp
  ui/bars/pagebarpanel.cpp
  ui/bars/runshapepanels.cpp
  ui/bars/shapebarpanel.cpp
  ui/bars/shapebarpanels.cpp
  ui/bars/stitchbarpanel.cpp
  ui/bars/stitchparampanels.cpp
  ui/bars/tapebarpanel.cpp
  ui/bars/textpanel.cpp
  ui/controls/layerlistctrl.cpp
  ui/dialogs/convertdlgs.cpp
  ui/dialogs/layerpropertiesdlg.cpp
  ui/dialogs/modifyobjectsdlg.cpp
  ui/dialogs/savesatinletterdlg.cpp
  ui/output/outputquiltingdlg.cpp
  ui/output/outputschifflidlg.cpp
  ui/print/pagesetupdlg.cpp
  ui/sheets/basepage.cpp
  ui/sheets/densitypages.cpp
  ui/sheets/sequinparapage.cpp
  ui/sheets/sheetframe.cpp
  ui/sheets/slanttexturesheet.cpp
  ui/sheets/textsheet.cpp
  ui/sheets/underlaypages.cpp
  ui/sheets/vectorpatternsheet.cpp
  ui/threads/monocolordlg.cpp
  ui/threads/needletabledlg.cpp
  ui/threads/threadpictures.cpp
  ui/threads/threadtabledlg.cpp
  view/commands/nudgecommands.cpp
  view/commands/placecommands.cpp
  view/commands/stitchobjectcommands.cpp
  view/dropguides.cpp
  view/shaded/shaderenderer_image.cpp
  view/shaded/shaderenderer_segment.cpp
  view/stitchcursor/stitchcursor_move.cpp
  view/tools/editing/guidedrag.cpp
  view/tools/editing/modifymodes.cpp
  view/tools/editing/nodeedittool.cpp
  view/tools/editing/stitchedittool.cpp
  view/tools/editing/targetpicks.cpp
  view/tools/input/nodeinputtools.cpp
  view/tools/navigation/measuretool.cpp
  view/tools/navigation/navigationtools.cpp
  view/tools/placement/motifline.cpp
  view/tools/placement/placementtools.cpp
  view/tools/placement/steprepeatplacement.cpp
  view/tools/punching/columntools.cpp
  view/tools/punching/guideinput.cpp
  view/tools/punching/regionfilltools.cpp
  view/tools/punching/singlelinetools.cpp
  view/tools/punching/specialshapetools.cpp
  view/viewselection.cpp
  view/viewstate.cpp
)

function(stitchora_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$" OR NOT src MATCHES "^${CMAKE_SOURCE_DIR}/"
       OR src MATCHES "^${CMAKE_BINARY_DIR}/")
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel IN_LIST STITCHORA_UNITY_ALONE)
      continue()
    endif()
    get_filename_component(dir ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${STITCHORA_UNITY_BATCH_SIZE}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A file batched into a unit counts as included: GCC would otherwise warn
  # about every class holding a member of a type from a file's anonymous
  # namespace.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

stitchora_unity_batches(stitchora_core)
stitchora_unity_batches(stitchora_ui)

// Qt's own texts (the standard buttons of message boxes, the file dialog,
// the context menus of edit fields) in the program's language, from the
// catalogues Qt installs in its translations folder.
#pragma once

namespace stitchora::win {
// locale: a Qt catalogue suffix such as "zh_CN"; null or empty keeps Qt's
// own English. True when a catalogue was found and installed; without one
// Qt speaks English. Needs the application object.
bool InstallQtTranslations(const char* locale);
}  // namespace stitchora::win

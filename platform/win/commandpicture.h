// Command pictures: one small SVG drawing per command, kept in the program's
// resources as :/pictures/<name>.svg and named by the command's stable name.
// Each drawing is made on a 16 x 16 grid in two template colours, ink
// (#000) and accent (#00f); the program puts the colours of a state in
// their place, so the disabled, checked and selected looks come from the
// same drawing. Pictures are rendered at the device's pixel ratio and stay
// sharp on scaled screens.
//
// The window layer knows commands only by number: which picture belongs to
// a command is answered by a hook the application installs from its
// command table.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <string>

#include "platform/base/wintypes.h"

enum class PictureState { Normal, Disabled, Checked, Selected };

// The picture name of a command (nullptr or "" for none).
using CommandPictureHook = const char* (*)(UINT nID);
// Installs the lookup; returns the one it replaces.
CommandPictureHook SetCommandPictureHook(CommandPictureHook hook);
// The picture name of a command, empty when it has none.
std::string CommandPictureName(UINT nID);

// Whether a picture of this name is in the resources.
bool CommandPictureExists(const std::string& name);
// Every picture name in the resources, sorted.
QStringList CommandPictureNames();
// The picture drawn size x size (device-independent pixels) for a device
// pixel ratio, in the colours of a state; a null pixmap when there is no
// such picture.
QPixmap CommandPicture(const std::string& name, int size, qreal dpr, PictureState state = PictureState::Normal);
// The same for a command, through the hook.
QPixmap CommandPictureOf(UINT nID, int size, qreal dpr, PictureState state = PictureState::Normal);

// Renders the text of an SVG drawing onto a transparent square image of
// pixels x pixels; a null image when the text is no drawing.
QImage RenderPictureDrawing(const QByteArray& drawing, int pixels);

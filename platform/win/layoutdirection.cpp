/*
 * Keeps no state of its own: the direction is set on and read from Qt's application-wide layout
 * direction.
 */
#include "platform/win/layoutdirection.h"

#include <QGuiApplication>

namespace stitchora::win {

void SetLayoutRightToLeft(bool rightToLeft) {
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

bool IsLayoutRightToLeft() { return QGuiApplication::layoutDirection() == Qt::RightToLeft; }

}  // namespace stitchora::win

#pragma once

#include <QRect>
#include <QString>

#include <string>

// What a rectangle is, for a failure's message: "x,y wxh".
inline std::string shown(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

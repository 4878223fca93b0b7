#pragma once

#include "platform/TextField.h"

#include <QTest>

// Types into a field as a user would and leaves it, so that the field finishes the entry (an SSN
// gets its hyphens) and shows its display format again.
inline void type(TextField* field, const QString& keys)
{
    field->setFocus();
    QTest::keyClicks(field, keys);
    field->clearFocus();
}

// Types over what a field holds, as after Tab into it, and leaves it.
inline void retype(TextField* field, const QString& keys)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, keys);
    field->clearFocus();
}

#pragma once

#include "platform/TextField.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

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

// Enters and leaves every field of a page without typing: Tab leads once round it from `first`,
// then, unless `clicked` is null, a click goes into that field and one back into `first`.
inline void enterAndLeaveEveryField(QWidget* first, QWidget* clicked = nullptr)
{
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);
    for (int i = 0; i < 80; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (!clicked)
        return;
    QTest::mouseClick(clicked, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), clicked);
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), first);
}

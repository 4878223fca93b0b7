#pragma once

#include "platform/Controls.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

// Building blocks the entry panels and the import window share to lay out their controls by
// absolute position, with the look every panel gives its controls: text fields white with black
// text, labels black.
namespace panelDesign {

// What a text field is given beyond its name and place; an empty or zero value leaves the
// framework's default.
struct FieldDesign {
    FieldDesign() = default;
    FieldDesign(int maxLength, QString hint = {}, QString mask = {}, QString format = {},
                QString toolTip = {})
        : maxLength(maxLength), hint(std::move(hint)), mask(std::move(mask)),
          format(std::move(format)), toolTip(std::move(toolTip))
    {
    }

    int maxLength = 0;
    QString hint;
    QString mask;
    QString format;
    QString toolTip;
};

// The panel's own design: its size and drawing no background of its own (a Panel takes no focus
// itself from the start).
void applyPanelDesign(Panel* panel, const QSize& size);

// Black text on the background given: the look of every text field.
void setFieldColors(QWidget* field, const QColor& background);

TextField* addTextField(QWidget* panel, const char* name, const QRect& geometry,
                        const FieldDesign& design = {});
// A text field for an id or a code: hidden and never reached with the keyboard.
TextField* addHiddenField(QWidget* panel, const char* name, const QRect& geometry,
                          const QColor& background = Qt::white);

struct LabelDesign {
    LabelDesign() = default;
    LabelDesign(bool bold, bool underline = false, Qt::Alignment alignment = {},
                QColor color = Qt::black)
        : bold(bold), underline(underline), alignment(alignment), color(color)
    {
    }

    bool bold = false;
    bool underline = false;
    Qt::Alignment alignment = {};
    QColor color = Qt::black;
};
// Captions take the object name they are given; several captions may share one name.
void designLabel(QLabel* label, const char* name, const QString& text, const QRect& geometry,
                 const LabelDesign& design = {});
Label* addLabel(QWidget* panel, const char* name, const QString& text, const QRect& geometry,
                const LabelDesign& design = {});

CheckBox* addCheckBox(QWidget* panel, const char* name, const QString& text, const QRect& geometry);
PopupMenu* addPopupMenu(QWidget* panel, const char* name, const QRect& geometry,
                        const QStringList& rows = {});
// None of the panels' buttons answers Return or Escape.
PushButton* addButton(QWidget* panel, const char* name, const QString& text, const QRect& geometry);

// Chains the Tab order through the controls by their tab places, lowest first.
void setTabOrderByPlace(std::vector<std::pair<int, QWidget*>> controls);

} // namespace panelDesign

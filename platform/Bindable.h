#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// How the panel binder and the list filler see the controls of a panel and a list box. The
// binder works on these alone, so the company database needs no widget of its own.

enum class ControlKind { TextField, TextArea, CheckBox, PopupMenu, Label, Other };

class BindableControl {
public:
    virtual ~BindableControl() = default;
    virtual ControlKind kind() const = 0;
    virtual QString name() const = 0;

    // Text fields and text areas.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // The one form that a text field's own completion (its mask, its reading of an amount) gives
    // every way of writing a value, so that two texts of one form count as one entry; any other
    // control's text as it is.
    virtual QString completedForm(const QString& text) const = 0;
    // Check boxes.
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked) = 0;
    // Pop-up menus: the selected row's text ("" when none); showing a record's stored text, by
    // a row of its own while that record is shown when no row offers it (PopupMenu::
    // showStoredText); no selection.
    virtual QString selectedRowText() const = 0;
    virtual void showStoredText(const QString& text) = 0;
    virtual void selectNoRow() = 0;

    virtual void setShown(bool shown) = 0;
};

class BindablePanel {
public:
    virtual ~BindablePanel() = default;
    // Every control of the panel, each once, in the panel's own order.
    virtual std::vector<std::unique_ptr<BindableControl>> bindableControls() = 0;
};

class BindableList {
public:
    virtual ~BindableList() = default;
    virtual void removeAllRows() = 0;
    // Raises the column count to at least `headings.size()` and names the columns.
    virtual void setHeadings(const QStringList& headings) = 0;
    virtual void addRow(const QStringList& cells) = 0;
    virtual void setFirstColumnWidth(int width) = 0;
};

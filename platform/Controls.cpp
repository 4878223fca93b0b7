#include "platform/Controls.h"

#include "platform/ScrollingDesign.h"

#include <QHeaderView>

#include <stdexcept>
#include <utility>

namespace {

// Marks the row that a stored text brought, among the rows the menu offers of its own.
constexpr int kStoredTextRole = Qt::UserRole + 1;

// The first row other than `skippedRow` whose text equals `text` without regard to case; -1
// when none does.
int rowWithText(const QComboBox& menu, const QString& text, int skippedRow = -1)
{
    for (int row = 0; row < menu.count(); ++row)
        if (row != skippedRow && menu.itemText(row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

} // namespace

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // The panels sit in pages that scroll: the wheel over a menu passed by scrolls on.
    takeWheelOnlyWhenFocused(this);
}

QString PopupMenu::selectedText() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void PopupMenu::selectText(const QString& text)
{
    const int row = rowWithText(*this, text);
    if (row < 0)
        throw std::invalid_argument(
            QStringLiteral("%1 has no row \"%2\"").arg(objectName(), text).toStdString());
    setCurrentIndex(row);
}

void PopupMenu::selectNone()
{
    setCurrentIndex(-1);
    removeStoredTextRow();
}

void PopupMenu::showStoredText(const QString& text)
{
    const int storedRow = storedTextRow();
    const int offeredRow = rowWithText(*this, text, storedRow);
    if (offeredRow >= 0) {
        // Selected first: removing the selected row would have Qt select another one.
        setCurrentIndex(offeredRow);
        removeStoredTextRow();
        return;
    }
    if (storedRow >= 0) {
        setItemText(storedRow, text);
        setCurrentIndex(storedRow);
        return;
    }
    addItem(text);
    setItemData(count() - 1, true, kStoredTextRole);
    setCurrentIndex(count() - 1);
}

int PopupMenu::storedTextRow() const
{
    for (int row = 0; row < count(); ++row)
        if (itemData(row, kStoredTextRole).toBool())
            return row;
    return -1;
}

void PopupMenu::removeStoredTextRow()
{
    if (const int row = storedTextRow(); row >= 0)
        removeItem(row);
}

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, [this](bool checked) {
        if (!settingValue_)
            emit changedByPerson(checked);
    });
}

void CheckBox::setValue(bool checked)
{
    const bool outer = std::exchange(settingValue_, true);
    setChecked(checked);
    settingValue_ = outer;
}

ListBox::ListBox(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control, as in any list box; a table would move to the
    // next cell and so pick (and load) the next record. The arrow keys still move in the list.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
}

QString ListBox::selectedRowId() const
{
    const int row = currentRow();
    if (row < 0 || selectedItems().isEmpty())
        return QString();
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->text() : QString();
}

QStringList ListBox::rowTexts(int row) const
{
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column) {
        const QTableWidgetItem* cell = item(row, column);
        cells << (cell ? cell->text() : QString());
    }
    return cells;
}

void ListBox::removeAllRows()
{
    setRowCount(0);
    viewport()->update();
}

void ListBox::setHeadings(const QStringList& headings)
{
    if (columnCount() < headings.size())
        setColumnCount(static_cast<int>(headings.size()));
    for (int column = 0; column < headings.size(); ++column)
        setHorizontalHeaderItem(column, new QTableWidgetItem(headings.at(column)));
}

void ListBox::addRow(const QStringList& cells)
{
    // Every cell gets a column, as the headings do: an item set beyond the last column is taken
    // by no one and lost.
    if (columnCount() < cells.size())
        setColumnCount(static_cast<int>(cells.size()));
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

void ListBox::setFirstColumnWidth(int width)
{
    horizontalHeader()->setMinimumSectionSize(0);
    setColumnWidth(0, width);
}

namespace {

// One widget as the binder sees it.
class WidgetControl : public BindableControl {
public:
    explicit WidgetControl(QWidget* widget) : widget_(widget) {}

    ControlKind kind() const override
    {
        if (qobject_cast<QLineEdit*>(widget_))
            return ControlKind::TextField;
        if (qobject_cast<QPlainTextEdit*>(widget_))
            return ControlKind::TextArea;
        if (qobject_cast<QCheckBox*>(widget_))
            return ControlKind::CheckBox;
        if (qobject_cast<PopupMenu*>(widget_))
            return ControlKind::PopupMenu;
        if (qobject_cast<QLabel*>(widget_))
            return ControlKind::Label;
        return ControlKind::Other;
    }
    QString name() const override { return widget_->objectName(); }

    QString text() const override
    {
        if (auto* field = qobject_cast<TextField*>(widget_))
            return field->value();
        if (auto* line = qobject_cast<QLineEdit*>(widget_))
            return line->text();
        if (auto* area = qobject_cast<QPlainTextEdit*>(widget_))
            return area->toPlainText();
        return QString();
    }
    void setText(const QString& text) override
    {
        if (auto* field = qobject_cast<TextField*>(widget_))
            field->setValue(text);
        else if (auto* line = qobject_cast<QLineEdit*>(widget_))
            line->setText(text);
        else if (auto* area = qobject_cast<QPlainTextEdit*>(widget_))
            area->setPlainText(text);
    }

    QString completedForm(const QString& text) const override
    {
        auto* field = qobject_cast<TextField*>(widget_);
        return field ? field->completedForm(text) : text;
    }

    bool isChecked() const override
    {
        auto* box = qobject_cast<QCheckBox*>(widget_);
        return box && box->isChecked();
    }
    void setChecked(bool checked) override
    {
        if (auto* box = qobject_cast<CheckBox*>(widget_))
            box->setValue(checked);
        else if (auto* other = qobject_cast<QCheckBox*>(widget_))
            other->setChecked(checked);
    }

    QString selectedRowText() const override
    {
        auto* menu = qobject_cast<PopupMenu*>(widget_);
        return menu ? menu->selectedText() : QString();
    }
    void showStoredText(const QString& text) override
    {
        if (auto* menu = qobject_cast<PopupMenu*>(widget_))
            menu->showStoredText(text);
    }
    void selectNoRow() override
    {
        if (auto* menu = qobject_cast<PopupMenu*>(widget_))
            menu->selectNone();
    }

    void setShown(bool shown) override { widget_->setVisible(shown); }

private:
    QWidget* widget_;
};

} // namespace

Panel::Panel(QWidget* parent) : QWidget(parent)
{
    // The panel itself takes no focus; Tab moves through its controls.
    setFocusPolicy(Qt::NoFocus);
}

std::vector<std::unique_ptr<BindableControl>> Panel::bindableControls()
{
    std::vector<std::unique_ptr<BindableControl>> controls;
    for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively)) {
        // Parts of a control (a combo box's inner view, a spin box's line edit) are no controls.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        controls.push_back(std::make_unique<WidgetControl>(widget));
    }
    return controls;
}

void setAccessibleDescriptions(QWidget* root)
{
    if (!root->objectName().isEmpty())
        root->setAccessibleDescription(root->objectName());
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (!widget->objectName().isEmpty())
            widget->setAccessibleDescription(widget->objectName());
}

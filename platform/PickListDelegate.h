#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Pop-up cells for a column of a grid: clicking a cell opens the column's list of options, and
// picking one puts its text into the cell (an empty option empties it). A cell whose text no
// option has, pasted for instance, keeps it until an option is picked.
class PickListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PickListDelegate(QStringList options, QObject* parent = nullptr);

    const QStringList& options() const { return options_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    void commitAndCloseEditor();

    QStringList options_;
};

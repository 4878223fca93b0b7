#include "platform/PickListDelegate.h"

#include <QComboBox>

PickListDelegate::PickListDelegate(QStringList options, QObject* parent)
    : QStyledItemDelegate(parent), options_(std::move(options))
{
}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("pickList"));
    list->addItems(options_);
    list->setMaxVisibleItems(20);
    // A pick is the whole edit: it goes into the cell at once and the pop-up closes.
    connect(list, &QComboBox::activated, this, &PickListDelegate::commitAndCloseEditor);
    // The list opens with the cell, once the editor stands in its place.
    QMetaObject::invokeMethod(list, &QComboBox::showPopup, Qt::QueuedConnection);
    return list;
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* list = static_cast<QComboBox*>(editor);
    list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* list = static_cast<QComboBox*>(editor);
    if (list->currentIndex() >= 0)
        model->setData(index, list->currentText(), Qt::EditRole);
}

void PickListDelegate::commitAndCloseEditor()
{
    auto* list = qobject_cast<QWidget*>(sender());
    emit commitData(list);
    emit closeEditor(list);
}

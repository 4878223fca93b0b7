/*
 * Builds each control of a panel with the panel as its parent, then gives it its object name, its
 * absolute place and the shared look. Text fields and hidden fields both take their colours
 * through setFieldColors, and hidden fields then go through makeHiddenField. The Tab order is
 * chained separately by setTabOrderByPlace, once the controls exist.
 */
#include "platform/PanelDesign.h"

#include <QPalette>

#include <algorithm>

namespace panelDesign {

void setFieldColors(QWidget* field, const QColor& background)
{
    // Starts from the widget's own palette, so only the Base and Text roles change and every other
    // role keeps its value.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

void applyPanelDesign(Panel* panel, const QSize& size)
{
    panel->resize(size);
    // Transparent: the page behind the panel shows between its controls.
    panel->setAutoFillBackground(false);
}

TextField* addTextField(QWidget* panel, const char* name, const QRect& geometry,
                        const FieldDesign& design)
{
    auto* field = new TextField(panel);
    field->setObjectName(QString::fromLatin1(name));
    setFieldColors(field, Qt::white);
    field->setGeometry(geometry);
    if (design.maxLength > 0)
        field->setMaximumLength(design.maxLength);
    if (!design.hint.isEmpty())
        field->setPlaceholderText(design.hint);
    if (!design.mask.isEmpty())
        field->setInputMask(design.mask);
    if (!design.format.isEmpty())
        field->setDisplayFormat(design.format);
    if (!design.toolTip.isEmpty())
        field->setToolTip(design.toolTip);
    field->setFocusPolicy(Qt::StrongFocus);
    return field;
}

TextField* addHiddenField(QWidget* panel, const char* name, const QRect& geometry,
                          const QColor& background)
{
    auto* field = new TextField(panel);
    field->setObjectName(QString::fromLatin1(name));
    setFieldColors(field, background);
    field->setGeometry(geometry);
    // Hidden after its colours are set, so the background given still shows when a panel shows its
    // hidden fields as thin strips.
    makeHiddenField(field);
    return field;
}

void designLabel(QLabel* label, const char* name, const QString& text, const QRect& geometry,
                 const LabelDesign& design)
{
    label->setObjectName(QString::fromLatin1(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, design.color);
    label->setPalette(palette);
    label->setText(text);
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setBold(design.bold);
    font.setUnderline(design.underline);
    label->setFont(font);
    // A zero alignment leaves the label's default. Any alignment given gains vertical centring, so
    // AlignRight becomes AlignRight | AlignVCenter.
    if (design.alignment)
        label->setAlignment(design.alignment | Qt::AlignVCenter);
    // Captions can neither be selected nor take the focus, so Tab passes over them to the next
    // control.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
}

Label* addLabel(QWidget* panel, const char* name, const QString& text, const QRect& geometry,
                const LabelDesign& design)
{
    auto* label = new Label(panel);
    designLabel(label, name, text, geometry, design);
    return label;
}

CheckBox* addCheckBox(QWidget* panel, const char* name, const QString& text, const QRect& geometry)
{
    auto* box = new CheckBox(text, panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

PopupMenu* addPopupMenu(QWidget* panel, const char* name, const QRect& geometry,
                        const QStringList& rows)
{
    auto* menu = new PopupMenu(panel);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setGeometry(geometry);
    menu->addItems(rows);
    return menu;
}

PushButton* addButton(QWidget* panel, const char* name, const QString& text, const QRect& geometry)
{
    auto* button = new PushButton(text, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // With autoDefault off as well, a button never becomes the default by taking the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void setTabOrderByPlace(std::vector<std::pair<int, QWidget*>> controls)
{
    // A stable sort keeps controls that share a place in the order given, so places (2,a), (1,b),
    // (2,c) chain b, then a, then c.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each call links one neighbouring pair; a list of fewer than two controls links nothing.
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].second, controls[i].second);
}

} // namespace panelDesign

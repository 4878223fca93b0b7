#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Bindable.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <QRegularExpression>

#include <optional>
#include <stdexcept>

namespace {

struct CheckBoxPrefix {
    const char* prefix;
    const char* tickedValue;
};

// A check box named with one of these prefixes stores its mark in the column named without it.
const CheckBoxPrefix kCheckBoxPrefixes[] = {{"s_", "1"}, {"p_", "P"}, {"t_", "T"}};

const CheckBoxPrefix* prefixOf(const QString& name)
{
    for (const CheckBoxPrefix& prefix : kCheckBoxPrefixes)
        if (name.startsWith(QLatin1String(prefix.prefix), Qt::CaseInsensitive))
            return &prefix;
    return nullptr;
}

bool isIdField(const BindableControl& control)
{
    return control.kind() == ControlKind::TextField
           && control.name().compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0;
}

// The column a control loads from and saves into; none for the controls the binder leaves alone.
std::optional<QString> boundColumn(const BindableControl& control)
{
    const QString name = control.name();
    switch (control.kind()) {
    case ControlKind::TextField:
        if (isIdField(control))
            return std::nullopt;
        return name;
    case ControlKind::TextArea:
        return name;
    case ControlKind::CheckBox:
        return prefixOf(name) ? name.mid(2) : name;
    case ControlKind::PopupMenu:
        if (name.contains(QLatin1Char('_')))
            return std::nullopt;
        return name;
    case ControlKind::Label:
    case ControlKind::Other:
        break;
    }
    return std::nullopt;
}

// The text a bound control stores. Text fields lose their commas (thousands separators in
// amounts, and in names and addresses alike); a text area keeps them.
QString savedValue(const BindableControl& control)
{
    switch (control.kind()) {
    case ControlKind::TextField:
        return control.text().remove(QLatin1Char(','));
    case ControlKind::TextArea:
        return control.text();
    case ControlKind::CheckBox:
        if (const CheckBoxPrefix* prefix = prefixOf(control.name()))
            return control.isChecked() ? QString::fromLatin1(prefix->tickedValue) : QString();
        return control.isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case ControlKind::PopupMenu:
        return control.selectedRowText();
    case ControlKind::Label:
    case ControlKind::Other:
        break;
    }
    return QString();
}

bool isNonZeroNumber(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && static_cast<qint64>(number) != 0;
}

// Whether a check box shows the stored text as ticked: a prefixed box any text, an unprefixed
// one a number other than 0.
bool ticks(const BindableControl& control, const QString& stored)
{
    return prefixOf(control.name()) ? !stored.isEmpty() : isNonZeroNumber(stored);
}

void loadControl(BindableControl& control, const QString& column, const Statement& row)
{
    const int index = row.columnIndex(column);
    if (index < 0)
        throw std::invalid_argument(
            QStringLiteral("The query has no column %1 for the control %2.")
                .arg(column, control.name())
                .toStdString());
    const QString value = row.text(index);
    switch (control.kind()) {
    case ControlKind::TextField:
    case ControlKind::TextArea:
        control.setText(value);
        break;
    case ControlKind::CheckBox:
        control.setChecked(ticks(control, value));
        break;
    case ControlKind::PopupMenu:
        // A stored text that no row offers (brought by an import or another file) is shown in
        // a row of its own for this record, so that the next save keeps it instead of losing it.
        if (!value.isEmpty())
            control.showStoredText(value);
        break;
    case ControlKind::Label:
    case ControlKind::Other:
        break;
    }
}

QVariantList idValues(qint64 id)
{
    return id != 0 ? QVariantList{id} : QVariantList{};
}

qint64 parseRowId(const QString& rowId)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!integer.match(rowId).hasMatch())
        throw DbError(QStringLiteral("the row id \"%1\" is not a number").arg(rowId));
    return rowId.toLongLong();
}

// The bound columns of a panel, quoted, and the values it stores into them.
struct PanelValues {
    QStringList columns;
    QVariantList values;
};

PanelValues panelValues(BindablePanel& panel)
{
    PanelValues row;
    for (const auto& control : panel.bindableControls()) {
        if (const auto column = boundColumn(*control)) {
            row.columns << quotedIdentifier(*column);
            row.values << savedValue(*control);
        }
    }
    return row;
}

qint64 insertPanelRow(Database& db, const QString& table, const PanelValues& row)
{
    db.execute(insertSql(quotedIdentifier(table), row.columns), row.values);
    return db.lastInsertRowId();
}

// Whether the row was there to be changed.
bool updatePanelRow(Database& db, const QString& table, const PanelValues& row, qint64 id)
{
    QStringList assignments;
    for (const QString& column : row.columns)
        assignments << column + QStringLiteral(" = ?");
    QVariantList values = row.values;
    values << id;
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                   .arg(quotedIdentifier(table), assignments.join(QLatin1Char(','))),
               values);
    return db.changes() > 0;
}

// Stores a single-row panel into the one row of its table and returns that row's id: the row
// the panel shows, else the table's first row, which every reader takes; a new row only when
// the table has none. A panel that shows no row (the file was changed by another program after
// it was loaded, or its load failed) thus never adds a second row that nobody would read.
qint64 storeSingleRow(Database& db, const utlData::SingleRowPanel& target)
{
    const PanelValues row = panelValues(*target.panel);
    if (!target.rowId.isEmpty()) {
        const qint64 shown = parseRowId(target.rowId);
        if (updatePanelRow(db, target.table, row, shown))
            return shown;
    }
    Statement first = db.prepare(
        QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(quotedIdentifier(target.table)));
    if (first.step()) {
        const qint64 id = first.integer(0);
        updatePanelRow(db, target.table, row, id);
        return id;
    }
    return insertPanelRow(db, target.table, row);
}

// Whether a shown text, stored into a column, becomes the number stored there: the column keeps
// a well-formed number as a number.
bool isSameNumber(const QString& shown, Statement::ColumnType storedType, const QString& stored)
{
    if (storedType != Statement::ColumnType::Integer && storedType != Statement::ColumnType::Real)
        return false;
    bool isNumber = false;
    const double number = shown.trimmed().toDouble(&isNumber);
    return isNumber && number == stored.toDouble();
}

// The bound columns whose value on the panel differs from the row that `row` is about to give
// (none: a row of empty values).
QStringList changedColumns(BindablePanel& panel, Statement& row)
{
    const bool hasRow = row.step();
    QStringList changed;
    for (const auto& control : panel.bindableControls()) {
        const auto column = boundColumn(*control);
        if (!column)
            continue;
        const int index = hasRow ? row.columnIndex(*column) : -1;
        const QString stored = index >= 0 ? row.text(index) : QString();
        bool same = false;
        switch (control->kind()) {
        case ControlKind::CheckBox:
            // Compared as loading reads the stored text, so a box nobody touched never counts.
            same = control->isChecked() == ticks(*control, stored);
            break;
        case ControlKind::PopupMenu:
            same = savedValue(*control).compare(stored, Qt::CaseInsensitive) == 0;
            break;
        default: {
            // A comma shows until the panel is loaded again, while the saved text lacks it; a
            // stored text with commas (an import's) shows with them. An amount typed as
            // "22200.10" is stored as the number 22200.1. What the field's own completion makes
            // one (an SSN stored as nine bare digits, shown with its hyphens once the field was
            // entered and left) is one entry.
            const QString saved = savedValue(*control);
            same = saved == stored || control->text() == stored
                   || control->completedForm(saved) == control->completedForm(stored)
                   || (index >= 0 && isSameNumber(saved, row.type(index), stored));
            break;
        }
        }
        if (!same)
            changed << *column;
    }
    return changed;
}

} // namespace

namespace utlData {

bool IsDbOpen(const Database* db)
{
    if (db)
        return true;
    dialogs().showMessage(msg::NotConnected);
    return false;
}

void loadDTC(Database* db, const QString& query, qint64 rowId, BindablePanel& panel)
{
    if (!IsDbOpen(db))
        return;
    try {
        Statement row = db->prepare(query, idValues(rowId));
        if (!row.step())
            return;
        for (const auto& control : panel.bindableControls()) {
            if (const auto column = boundColumn(*control))
                loadControl(*control, *column, row);
            else if (isIdField(*control))
                loadControl(*control, control->name(), row);
        }
    } catch (const DbError& error) {
        dialogs().showMessage(msg::FormLoadError + error.message());
    }
}

void loadList(Database* db, const QString& query, qint64 id, BindableList& list)
{
    if (!IsDbOpen(db))
        return;
    list.removeAllRows();
    try {
        Statement rows = db->prepare(query, idValues(id));
        QStringList headings;
        for (int column = 0; column < rows.columnCount(); ++column)
            headings << rows.columnName(column);
        list.setHeadings(headings);
        while (rows.step()) {
            QStringList cells;
            for (int column = 0; column < rows.columnCount(); ++column)
                cells << rows.text(column);
            list.addRow(cells);
        }
        list.setFirstColumnWidth(0);
    } catch (const DbError& error) {
        list.removeAllRows();
        dialogs().showMessage(msg::ListError + error.message());
    }
}

void clearList(BindableList& list)
{
    list.removeAllRows();
}

QString saveDTC(Database* db, BindablePanel& panel, const QString& table, const QString& editType,
                const QString& rowId)
{
    if (!IsDbOpen(db))
        return QString();
    const QString letter = editType.toLower();
    if (letter != QLatin1String("i") && letter != QLatin1String("u") && letter != QLatin1String("d"))
        return QString();

    try {
        if (letter == QLatin1String("d")) {
            db->execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedIdentifier(table)),
                        {parseRowId(rowId)});
            return QString();
        }

        const PanelValues row = panelValues(panel);
        if (letter == QLatin1String("i"))
            return QString::number(insertPanelRow(*db, table, row));
        // The row was deleted meanwhile (a new company, an import replacing the records): the
        // typed values went nowhere, which the user must hear.
        if (!updatePanelRow(*db, table, row, parseRowId(rowId)))
            dialogs().showMessage(msg::FormSaveError + msg::RecordNotFound);
    } catch (const DbError& error) {
        dialogs().showMessage(msg::FormSaveError + error.message());
    }
    return QString();
}

QStringList saveSingleRowPanels(Database& db, const std::vector<SingleRowPanel>& panels)
{
    QStringList ids;
    const SingleRowPanel* storing = nullptr;
    try {
        Transaction transaction(db);
        for (const SingleRowPanel& panel : panels) {
            storing = &panel;
            ids << QString::number(storeSingleRow(db, panel));
        }
        storing = nullptr;
        transaction.commit();
    } catch (const DbError& error) {
        const QString what = storing ? storing->caption : msg::GeneralPage;
        throw error.rephrased(msg::GeneralPageNotSaved.arg(what, error.message()));
    }
    return ids;
}

void clearDTC(BindablePanel& panel)
{
    for (const auto& control : panel.bindableControls()) {
        switch (control->kind()) {
        case ControlKind::TextField:
        case ControlKind::TextArea:
            control->setText(QString());
            break;
        case ControlKind::CheckBox:
            control->setChecked(false);
            break;
        case ControlKind::PopupMenu:
            // The return-type choice stays: it belongs to the filing parameters, not to a row.
            if (!control->name().startsWith(QLatin1String("n_"), Qt::CaseInsensitive))
                control->selectNoRow();
            break;
        case ControlKind::Label:
        case ControlKind::Other:
            break;
        }
    }
}

void visibleDTC(BindablePanel& panel, bool visible)
{
    for (const auto& control : panel.bindableControls())
        if (control->kind() != ControlKind::Other)
            control->setShown(visible);
}

QStringList unsavedColumns(Database& db, BindablePanel& panel, const QString& table)
{
    Statement row = db.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(quotedIdentifier(table)));
    return changedColumns(panel, row);
}

QStringList unsavedColumnsOfRow(Database& db, BindablePanel& panel, const QString& table,
                                const QString& rowId)
{
    // A panel that shows no row (a new record) holds no number there.
    bool isNumber = false;
    const qint64 id = rowId.toLongLong(&isNumber);
    Statement row = db.prepare(
        QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quotedIdentifier(table)),
        {isNumber ? id : qint64(0)});
    return changedColumns(panel, row);
}

} // namespace utlData

#include "panels/RecordCommands.h"

#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Ledgerwick.h"
#include "platform/LongWork.h"

namespace {

void storeAndRefill(Database* db, Panel& panel, const QString& table, QString& editType,
                    TextField& id, ListBox* list, const QString& listQuery)
{
    const bool inserting = editType.compare(QLatin1String("i"), Qt::CaseInsensitive) == 0;
    const QString rowId = id.value().isEmpty() ? QStringLiteral("0") : id.value();
    const QString newId = utlData::saveDTC(db, panel, table, editType, rowId);
    if (inserting)
        id.setValue(newId);
    if (list)
        utlData::loadList(db, listQuery, 0, *list);
    if (!inserting || !newId.isEmpty())
        editType = QStringLiteral("u");
}

} // namespace

namespace recordCommands {

void startNew(Panel& panel, QString& editType, PushButton& add, QWidget& firstField)
{
    utlData::clearDTC(panel);
    editType = QStringLiteral("i");
    add.setEnabled(false);
    firstField.setFocus();
}

void save(Panel& panel, const QString& table, QString& editType, TextField& id, PushButton& add,
          ListBox* list, const QString& listQuery)
{
    // Refused without a change while a build or an import holds the file: the panel keeps what
    // was typed, to be saved once the work is over.
    if (!LongWork::mayChangeCompanyFile())
        return;
    Database* db = App().gDB.get();
    // Checked once here: the save and the list refill would each say so.
    if (utlData::IsDbOpen(db))
        storeAndRefill(db, panel, table, editType, id, list, listQuery);
    add.setEnabled(true);
}

void confirmAndDelete(QString& editType, PushButton& save, PushButton& add)
{
    if (!LongWork::mayChangeCompanyFile())
        return;
    if (!dialogs().confirm(msg::DeleteQuestion, msg::DeleteExplanation, msg::DeleteButton,
                           msg::CancelButton))
        return;
    editType = QStringLiteral("d");
    save.press();
    add.press();
}

} // namespace recordCommands

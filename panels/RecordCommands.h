#pragma once

#include <QString>

class ListBox;
class Panel;
class PushButton;
class TextField;
class QWidget;

// The "Save" and "Delete" of the panels that edit one row of a many-row table (employees and
// payees), each with its edit letter, its hidden Id and the main window's list beside it.
namespace recordCommands {

// "Add": blanks the panel for a new record (the next "Save" inserts it), offers no second
// "Add" until then and puts the focus in the first field.
void startNew(Panel& panel, QString& editType, PushButton& add, QWidget& firstField);

// Hands the panel to the panel binder with its edit letter and the row id in `id`, writes a new
// row's id into `id` and refills the list (none when the panel is shown on its own). The letter
// then becomes "u", except after an insert that stored nothing: the record stays new, so that
// the next "Save" inserts it rather than updating no row. Without a connection it says so once
// and changes nothing. "Add" is offered again in every case but one: while a build or an import
// holds the file, the save is refused (LongWork) and changes nothing at all.
void save(Panel& panel, const QString& table, QString& editType, TextField& id, PushButton& add,
          ListBox* list, const QString& listQuery);

// Asks whether to delete the shown record; on "Delete" sets the letter "d", presses `save`,
// which carries the delete out, and then `add`, so that the deleted row's id does not stay in
// the panel for a later "Save" to write into whichever row takes it over. Refused, before it
// asks, while a build or an import holds the file.
void confirmAndDelete(QString& editType, PushButton& save, PushButton& add);

} // namespace recordCommands

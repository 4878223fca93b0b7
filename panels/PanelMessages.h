#pragma once

#include <QString>

// The fixed texts the entry panels show.
namespace panelMsg {
inline const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete this record?");
inline const QString DeleteExplanation =
    QStringLiteral("The record cannot be recovered once deleted.");
inline const QString DeleteButton = QStringLiteral("Delete");
inline const QString CancelButton = QStringLiteral("Cancel");
} // namespace panelMsg

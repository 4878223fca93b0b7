#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

// The shape every failure of the program shares: a message that names what failed, shown to the
// person after the fixed prefix of the work that caught it. Each kind of failure derives its own
// type, so a handler catches only the kind its work raises.
class MessageError : public std::exception {
public:
    explicit MessageError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

#pragma once

#include <QString>

#include <exception>

// Every failure to read or write a file the user named.
class FileError : public std::exception {
public:
    explicit FileError(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Whether two paths name the same file once links and relative parts are resolved.
bool isSameFile(const QString& first, const QString& second);

// Copies a file through a temporary file beside the target, which replaces the target only once
// the whole copy is written: a failure leaves the target as it was. Refuses to copy a file onto
// itself.
void copyFileReplacing(const QString& source, const QString& target);

#pragma once

#include <QPixmap>
#include <QString>

// A picture stored with the program (resources/<name>.svg), read on first use and kept for the
// life of the program. A picture that cannot be read leaves the cache empty, so the next call
// tries again.
class StoredPicture {
public:
    explicit StoredPicture(QString name);

    // The picture, or a null pixmap when it cannot be read.
    const QPixmap& picture();
    // How often the stored picture has been read so far.
    int readCount() const { return readCount_; }

private:
    QString name_;
    QPixmap cache_;
    int readCount_ = 0;
};

// The eight pictures of the program, each with an accessor of its own. Every call of one
// accessor returns the same pixmap object.
class Pictures {
public:
    // Toolbar icons.
    static const QPixmap& x_importEmp();
    static const QPixmap& x_import1099();
    static const QPixmap& x_fileW2();
    static const QPixmap& x_file1099();
    static const QPixmap& x_saveBackup();
    static const QPixmap& x_newCompany();
    // The maker's logo and the product picture of the about window.
    static const QPixmap& x_TamselLogo();
    static const QPixmap& x_Ledgerwick();
};

#include "shell/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <utility>

// The pictures are compiled into the core library, whose resource initialiser the linker drops
// unless something refers to it. Q_INIT_RESOURCE must stand outside any namespace.
static void registerPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Drawn at twice their size so that they stay sharp on high-density screens; they still take
// their designed size in the window.
constexpr qreal kPixelRatio = 2.0;

QPixmap renderPicture(const QString& name)
{
    registerPictures();
    const QString path = QStringLiteral(":/pictures/%1.svg").arg(name);
    if (!QFile::exists(path))
        return QPixmap();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QPixmap();
    const QSize size = renderer.defaultSize();
    QPixmap pixmap(size * kPixelRatio);
    pixmap.setDevicePixelRatio(kPixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

StoredPicture::StoredPicture(QString name) : name_(std::move(name)) {}

const QPixmap& StoredPicture::picture()
{
    if (cache_.isNull()) {
        ++readCount_;
        cache_ = renderPicture(name_);
    }
    return cache_;
}

const QPixmap& Pictures::x_importEmp()
{
    static StoredPicture stored(QStringLiteral("importEmp"));
    return stored.picture();
}

const QPixmap& Pictures::x_import1099()
{
    static StoredPicture stored(QStringLiteral("import1099"));
    return stored.picture();
}

const QPixmap& Pictures::x_fileW2()
{
    static StoredPicture stored(QStringLiteral("fileW2"));
    return stored.picture();
}

const QPixmap& Pictures::x_file1099()
{
    static StoredPicture stored(QStringLiteral("file1099"));
    return stored.picture();
}

const QPixmap& Pictures::x_saveBackup()
{
    static StoredPicture stored(QStringLiteral("saveBackup"));
    return stored.picture();
}

const QPixmap& Pictures::x_newCompany()
{
    static StoredPicture stored(QStringLiteral("newCompany"));
    return stored.picture();
}

const QPixmap& Pictures::x_TamselLogo()
{
    static StoredPicture stored(QStringLiteral("TamselLogo"));
    return stored.picture();
}

const QPixmap& Pictures::x_Ledgerwick()
{
    static StoredPicture stored(QStringLiteral("Ledgerwick"));
    return stored.picture();
}

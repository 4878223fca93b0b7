/*
 * Checks the program's stored pictures: each accessor in kPictures must give a non-null pixmap of
 * its designed size with at least one visible pixel, and must give back the same pixmap object on
 * every call, distinct from other accessors'. StoredPicture is checked on its own: a successful
 * read is kept and counted once, while a failed read is counted and tried again on the next call.
 */
#include "shell/Pictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct PictureCase {
    const char* name;
    // Each accessor returns a reference, so the tests can compare addresses to tell a cached
    // pixmap from a fresh one.
    const QPixmap& (*accessor)();
    QSize size;
};

const PictureCase kPictures[] = {
    {"importEmp", &Pictures::x_importEmp, QSize(32, 32)},
    {"import1099", &Pictures::x_import1099, QSize(32, 32)},
    {"fileW2", &Pictures::x_fileW2, QSize(32, 32)},
    {"file1099", &Pictures::x_file1099, QSize(32, 32)},
    {"saveBackup", &Pictures::x_saveBackup, QSize(32, 32)},
    {"newCompany", &Pictures::x_newCompany, QSize(32, 32)},
    // The about window's canvases are 200 x 70 and 128 x 128.
    {"TamselLogo", &Pictures::x_TamselLogo, QSize(200, 70)},
    {"Ledgerwick", &Pictures::x_Ledgerwick, QSize(128, 128)},
};

int paintedPixels(const QPixmap& picture)
{
    // Converted so that qAlpha reads a real alpha channel whatever format the pixmap was loaded
    // in; a pixel counts as painted when its alpha is above zero, so a fully transparent 32 x 32
    // picture gives 0.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

TEST(Pictures, EveryPictureLoadsAtItsDesignedSizeWithSomethingDrawn)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        const QPixmap& picture = c.accessor();
        ASSERT_FALSE(picture.isNull());
        // The size divided by the device pixel ratio: a 64 x 64 pixmap at ratio 2 still matches 32
        // x 32.
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), c.size);
        EXPECT_GT(paintedPixels(picture), 0);
    }
}

TEST(Pictures, TwoCallsOfOneAccessorReturnTheSamePicture)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        const QPixmap& first = c.accessor();
        const QPixmap& second = c.accessor();
        EXPECT_EQ(&first, &second);
        EXPECT_EQ(first.cacheKey(), second.cacheKey());
    }
}

TEST(Pictures, EachAccessorKeepsAPictureOfItsOwn)
{
    EXPECT_NE(&Pictures::x_fileW2(), &Pictures::x_file1099());
    EXPECT_NE(Pictures::x_fileW2().cacheKey(), Pictures::x_file1099().cacheKey());
}

TEST(StoredPicture, IsReadOnceAndThenServedFromItsCache)
{
    StoredPicture stored(QStringLiteral("saveBackup"));
    EXPECT_EQ(stored.readCount(), 0);
    const QPixmap& first = stored.picture();
    const QPixmap& second = stored.picture();
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(stored.readCount(), 1);
}

TEST(StoredPicture, APictureThatCannotBeReadGivesNoneAndIsTriedAgain)
{
    StoredPicture stored(QStringLiteral("noSuchPicture"));
    EXPECT_TRUE(stored.picture().isNull());
    EXPECT_EQ(stored.readCount(), 1);
    EXPECT_TRUE(stored.picture().isNull());
    EXPECT_EQ(stored.readCount(), 2);
}

} // namespace

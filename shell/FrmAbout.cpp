#include "shell/FrmAbout.h"

#include "platform/ErrorBoundary.h"
#include "platform/Ledgerwick.h"
#include "shell/Pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>

namespace {

const QString kProductName = QStringLiteral("Ledgerwick");
const QString kEdition = QStringLiteral("Pro");
const QString kWebAddress = QStringLiteral("www.tamsel.example.com");
const QString kCompanyName = QStringLiteral("Tamsel Software");
const QString kStreet = QStringLiteral("100 Example Way, Suite 4");
const QString kCityStateZip = QStringLiteral("Bend, OR 97000");
const QString kSupportMail = QStringLiteral("support@tamsel.example.com");

// The name line is measured in pixels, as the window was drawn.
QFont nameFont(bool bold)
{
    QFont font;
    font.setPixelSize(25);
    font.setBold(bold);
    return font;
}

// The boxes were drawn for narrow system fonts; where the system font is wider, a text that
// would be cut off is set smaller until it shows whole.
void fitText(QLabel* label)
{
    QFont font = label->font();
    const int room = label->contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room) {
        if (font.pixelSize() > 6)
            font.setPixelSize(font.pixelSize() - 1);
        else if (font.pixelSize() < 0 && font.pointSizeF() > 5)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        else
            break;
    }
    label->setFont(font);
}

} // namespace

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    Layout();
    CreateControls();
    setAccessibleDescriptions(this);
}

void frmAbout::Layout()
{
    // The window keeps the standard window background; its labels are opaque on it.
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(540, 382);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
}

void frmAbout::CreateControls()
{
    Label1_ = addLabel("Label1", QRect(207, 28, 128, 42), kProductName);
    Label1_->setFont(nameFont(true));
    Label2_ = addLabel("Label2", QRect(226, 94, 148, 20), Ledgerwick::noticeText());
    Label3_ = addLabel("Label3", QRect(335, 28, 55, 42), kEdition);
    Label3_->setFont(nameFont(false));
    lblBuild_ = addLabel("lblBuild", QRect(247, 71, 100, 20), QStringLiteral("Build"));
    Label5_ = addLabel("Label5", QRect(195, 196, 209, 20), kWebAddress);

    btnOk_ = new PushButton(QStringLiteral("OK"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setGeometry(440, 71, 80, 20);
    // Neither default nor auto-default: Return must not press it.
    btnOk_->setAutoDefault(false);
    btnOk_->setDefault(false);
    connect(btnOk_, &QPushButton::clicked, this, guarded([this](bool) { btnOk_Pressed(); }));

    Label6_ = addLabel("Label6", QRect(218, 118, 139, 20), kCompanyName);
    Label7_ = addLabel("Label7", QRect(209, 137, 164, 20), kStreet);
    Label8_ = addLabel("Label8", QRect(230, 157, 109, 20), kCityStateZip);
    Label9_ = addLabel("Label9", QRect(195, 176, 193, 20), kSupportMail);
    // The maker's address reads as one centred block.
    for (QLabel* line : {Label6_, Label7_, Label8_, Label9_})
        line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    for (QLabel* label : {Label1_, Label2_, Label3_, lblBuild_, Label5_, Label6_, Label7_, Label8_,
                          Label9_})
        fitText(label);

    Canvas1_ = addCanvas("Canvas1", QRect(320, 292, 200, 70), Pictures::x_TamselLogo());
    Canvas2_ = addCanvas("Canvas2", QRect(20, 28, 128, 128), Pictures::x_Ledgerwick());
}

QLabel* frmAbout::addLabel(const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setGeometry(geometry);
    return label;
}

QLabel* frmAbout::addCanvas(const char* name, const QRect& geometry, const QPixmap& picture)
{
    // A canvas shows its picture from the top left corner as a backdrop, and takes no focus.
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QLatin1String(name));
    canvas->setPixmap(picture);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setGeometry(geometry);
    return canvas;
}

void frmAbout::btnOk_Pressed()
{
    close();
}

void frmAbout::Event_Opening()
{
    lblBuild_->setText(QStringLiteral("Build ") + App().applicationVersion());
    fitText(lblBuild_);
}

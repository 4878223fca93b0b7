/*
 * Declares the about dialog, whose constructor places fixed-position labels and two picture
 * canvases in one pass, then shrinks the font of any label whose text would overflow its box. The
 * build line reads only "Build" until Event_Opening appends the application's version and refits
 * that label to its box.
 */
#pragma once

#include "platform/Controls.h"
#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QLabel>

// The about window: the product's name and picture, the maker's logo and address lines, and
// the build number. The File menu's "About" command shows it modally:
//     frmAbout::instance()->exec();
class frmAbout : public GlobalWindow<frmAbout, QDialog> {
    Q_OBJECT
public:
    frmAbout();

    QLabel* Label1() const { return Label1_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* Label3() const { return Label3_; }
    QLabel* lblBuild() const { return lblBuild_; }
    QLabel* Label5() const { return Label5_; }
    PushButton* btnOk() const { return btnOk_; }
    QLabel* Label6() const { return Label6_; }
    QLabel* Label7() const { return Label7_; }
    QLabel* Label8() const { return Label8_; }
    QLabel* Label9() const { return Label9_; }
    QLabel* Canvas1() const { return Canvas1_; }
    QLabel* Canvas2() const { return Canvas2_; }

    // Closes the window; the button is neither default nor auto-default, so Return does not press
    // it.
    void btnOk_Pressed();
    void Event_Opening() override;

private:
    void Layout();
    void CreateControls();
    // Gives the label black text on a filled background.
    QLabel* addLabel(const char* name, const QRect& geometry, const QString& text);
    // The canvas shows its picture from the top-left corner and takes no keyboard focus.
    QLabel* addCanvas(const char* name, const QRect& geometry, const QPixmap& picture);

    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* lblBuild_ = nullptr;
    QLabel* Label5_ = nullptr;
    PushButton* btnOk_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* Label7_ = nullptr;
    QLabel* Label8_ = nullptr;
    QLabel* Label9_ = nullptr;
    QLabel* Canvas1_ = nullptr;
    QLabel* Canvas2_ = nullptr;
};

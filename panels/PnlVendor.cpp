#include "panels/PnlVendor.h"

#include "database/FilingCodes.h"
#include "database/Queries.h"
#include "database/ReturnTypes.h"
#include "database/UtlData.h"
#include "panels/PnlParam1099.h"
#include "panels/RecordCommands.h"
#include "platform/ErrorBoundary.h"
#include "platform/Ledgerwick.h"
#include "platform/PanelDesign.h"
#include "platform/RaisedFlag.h"

using namespace panelDesign;
using utlData::fedStateCodes;

namespace {

const QColor kHiddenFieldColor(0xFF, 0xFB, 0x00);

// One amount box with its caption label and its caption in the generic layout, in the order of
// kBoxLetters. A box stands in the same place for every return type: its place in this order.
struct BoxDesign {
    TextField* pnlVendor::*box;
    Label* pnlVendor::*label;
    const char* boxName;
    const char* labelName;
    const char* designCaption;
};

const BoxDesign kBoxes[] = {
    {&pnlVendor::Box1, &pnlVendor::lblB1, "Box1", "lblB1", "Box 1"},
    {&pnlVendor::Box2, &pnlVendor::lblB2, "Box2", "lblB2", "Box 2"},
    {&pnlVendor::Box3, &pnlVendor::lblB3, "Box3", "lblB3", "Box 3"},
    {&pnlVendor::Box4, &pnlVendor::lblB4, "Box4", "lblB4", "Box 4"},
    {&pnlVendor::Box5, &pnlVendor::lblB5, "Box5", "lblB5", "Box 5"},
    {&pnlVendor::Box6, &pnlVendor::lblB6, "Box6", "lblB6", "Box 6"},
    {&pnlVendor::Box7, &pnlVendor::lblB7, "Box7", "lblB7", "Box 7"},
    {&pnlVendor::Box8, &pnlVendor::lblB8, "Box8", "lblB8", "Box 8"},
    {&pnlVendor::Box9, &pnlVendor::lblB9, "Box9", "lblB9", "Box 9"},
    {&pnlVendor::BoxA, &pnlVendor::lblBA, "BoxA", "lblBA", "Box A"},
    {&pnlVendor::BoxB, &pnlVendor::lblBB, "BoxB", "lblBB", "Box B"},
    {&pnlVendor::BoxC, &pnlVendor::lblBC, "BoxC", "lblBC", "Box C"},
    {&pnlVendor::BoxD, &pnlVendor::lblBD, "BoxD", "lblBD", "Box D"},
    {&pnlVendor::BoxE, &pnlVendor::lblBE, "BoxE", "lblBE", "Box E"},
    {&pnlVendor::BoxF, &pnlVendor::lblBF, "BoxF", "lblBF", "Box F"},
    {&pnlVendor::BoxG, &pnlVendor::lblBG, "BoxG", "lblBG", "Box G"},
    {&pnlVendor::BoxH, &pnlVendor::lblBH, "BoxH", "lblBH", "Box H"},
    {&pnlVendor::BoxJ, &pnlVendor::lblBJ, "BoxJ", "lblBJ", "Box J"},
};
static_assert(static_cast<int>(std::size(kBoxes)) == kBoxCount,
              "one box design for each amount box");

// The boxes fill ten rows of two, left before right; row 10 holds the state and local tax.
// A box is wide enough to show the largest amount the payee record carries, ten digits before
// the point with their grouping commas ("9,999,999,999.99"), and ends where the design puts it:
// the captions beside the boxes give up the width.
const int kBoxWidth = 116;
const int kLeftBoxRight = 348;
const int kRightBoxRight = 694;
const int kCaptionWidth = 214;

QRect boxGeometry(int position)
{
    const int row = position / 2;
    const bool left = position % 2 == 0;
    return {(left ? kLeftBoxRight : kRightBoxRight) - kBoxWidth, 244 + 30 * row, kBoxWidth, 22};
}

// A caption is two lines high, centred on its box's row: with the fonts of a Linux desktop the
// longest captions ("Spec private activity bond interest dividends") need a second line.
QRect captionGeometry(int position)
{
    const int row = position / 2;
    const bool left = position % 2 == 0;
    return {left ? 10 : 360, 244 + 30 * row - 3, kCaptionWidth, 28};
}

Label* addCaption(pnlVendor* panel, const char* name, const QString& text, int position)
{
    Label* caption = addLabel(panel, name, text, captionGeometry(position));
    caption->setWordWrap(true);
    return caption;
}

FieldDesign amountDesign(const QString& hint)
{
    return {13, hint, QStringLiteral("9999999999.99"), QStringLiteral("###,###.00")};
}

} // namespace

pnlVendor::pnlVendor(QWidget* parent) : Panel(parent)
{
    Layout();
    CreateControls();
    Event_Opening();
    setAccessibleDescriptions(this);
}

void pnlVendor::Layout()
{
    applyPanelDesign(this, {704, 646});
}

void pnlVendor::CreateControls()
{
    // The amount boxes first: their places follow their order 1 to 9, A to H, J.
    for (int i = 0; i < kBoxCount; ++i) {
        const BoxDesign& box = kBoxes[i];
        this->*box.box = addTextField(this, box.boxName, boxGeometry(i),
                                      amountDesign(QString::fromLatin1(box.designCaption)));
    }
    StateIncomeTax = addTextField(this, "StateIncomeTax", boxGeometry(18), amountDesign({}));
    LocalIncomeTax = addTextField(this, "LocalIncomeTax", boxGeometry(19), amountDesign({}));

    Name1 = addTextField(this, "Name1", {10, 36, 472, 22}, {40});
    Name2 = addTextField(this, "Name2", {10, 63, 472, 22}, {40});
    Addr = addTextField(this, "Addr", {10, 110, 472, 22}, {40});
    // City is narrower, State and Zip start further left and are wider than designed, and the
    // caption "City, State, Zip" is wider: Linux fonts are wider, and the texts, a ZIP+4 code's
    // nine digits among them, must show whole. Zip still ends where designed.
    City = addTextField(this, "City", {10, 155, 191, 22}, {40, "City"});
    State = addTextField(this, "State", {210, 155, 40, 22}, {2, "State"});
    Zip = addTextField(this, "Zip", {255, 155, 76, 22}, {9, "Zip"});
    TIN = addTextField(this, "TIN", {339, 155, 83, 22}, {9});
    // A ZIP+4 code and a TIN are often copied with their hyphens; the fields keep the nine
    // digits, and refuse what is still too long rather than cut it.
    Zip->setDroppedCharacters(QStringLiteral("-"));
    TIN->setDroppedCharacters(QStringLiteral("-"));
    AccountNo = addTextField(this, "AccountNo", {82, 200, 202, 22}, {20});
    // CUSIP and its caption take the measures of the right-hand boxes and captions.
    CUSIP = addTextField(this, "CUSIP", {kRightBoxRight - kBoxWidth, 544, kBoxWidth, 22}, {13});
    ForeignCountry = addTextField(this, "ForeignCountry", {200, 574, 494, 22}, {40});

    s_TIN2 = addCheckBox(this, "s_TIN2", QStringLiteral("TIN 2"), {323, 604, 71, 22});
    s_DirectSales = addCheckBox(this, "s_DirectSales", QStringLiteral("Direct Sales"),
                                {200, 604, 100, 22});
    Label1 = addLabel(this, "Label1", QStringLiteral("Name"), {10, 14, 54, 20}, {true});
    Label2 = addLabel(this, "Label2", QStringLiteral("Address"), {10, 89, 64, 20}, {true});
    Label7 = addLabel(this, "Label7", QStringLiteral("TIN Type"), {427, 133, 65, 20});
    Label8 = addLabel(this, "Label8", QStringLiteral("Account No."), {82, 178, 80, 20});
    for (int i = 0; i < kBoxCount; ++i) {
        const BoxDesign& box = kBoxes[i];
        this->*box.label =
            addCaption(this, box.labelName, QString::fromLatin1(box.designCaption), i);
    }
    lblForCou = addLabel(this, "lblForCou", QStringLiteral("Foreign Country"), {10, 574, 100, 22});
    lblCUSIP = addLabel(this, "lblCUSIP", QStringLiteral("CUSIP"), {360, 544, kCaptionWidth, 22});
    lblStateTax = addCaption(this, "lblStateTax", QStringLiteral("State Tax"), 18);
    lblLocalTax = addCaption(this, "lblLocalTax", QStringLiteral("Local Tax"), 19);
    lblFedState = addLabel(this, "lblFedState", QStringLiteral("Fed/State"), {10, 544, 65, 22});
    CorReturnInd = addPopupMenu(this, "CorReturnInd", {10, 200, 65, 22},
                                utlData::correctedReturnMarks());

    i_TINType = addPopupMenu(this, "i_TINType", {427, 155, 65, 22},
                             utlData::rowTexts(utlData::tinTypeCodes()));
    Label6 = addLabel(this, "Label6", QStringLiteral("TIN"), {339, 133, 40, 20}, {true});
    Label5 = addLabel(this, "Label5", QStringLiteral("Corrected"), {10, 179, 67, 20}, {true});
    s_FATCA = addCheckBox(this, "s_FATCA", QStringLiteral("FATCA"), {406, 604, 81, 22});
    i_FedStCd = addPopupMenu(this, "i_FedStCd", {200, 544, 148, 22},
                             utlData::rowTexts(fedStateCodes()));
    Label33 = addLabel(this, "Label33", QStringLiteral("City, State, Zip"), {10, 133, 115, 20},
                       {true});
    btnSave = addButton(this, "btnSave", QStringLiteral("Save"), {604, 20, 80, 20});
    TINType = addHiddenField(this, "TINType", {515, 36, 16, 22}, kHiddenFieldColor);
    CombineFedStateCd = addHiddenField(this, "CombineFedStateCd", {535, 36, 16, 22},
                                       kHiddenFieldColor);
    s_ForeignInd = addCheckBox(this, "s_ForeignInd", QStringLiteral("Foreign Indicator"),
                               {296, 200, 137, 20});
    btnAdd = addButton(this, "btnAdd", QStringLiteral("Add"), {604, 52, 80, 20});
    btnDelete = addButton(this, "btnDelete", QStringLiteral("Delete"), {604, 84, 80, 20});
    Id = addHiddenField(this, "Id", {499, 36, 16, 22}, kHiddenFieldColor);

    // Attached after the design rows are chosen, so that choosing them runs no handler.
    connect(i_TINType, &QComboBox::currentIndexChanged, this,
            guarded([this](int) { i_TINType_SelectionChanged(); }));
    connect(i_FedStCd, &QComboBox::currentIndexChanged, this,
            guarded([this](int) { i_FedStCd_SelectionChanged(); }));
    connect(btnSave, &QPushButton::clicked, this, guarded([this](bool) { btnSave_Pressed(); }));
    connect(btnAdd, &QPushButton::clicked, this, guarded([this](bool) { btnAdd_Pressed(); }));
    connect(btnDelete, &QPushButton::clicked, this,
            guarded([this](bool) { btnDelete_Pressed(); }));

    std::vector<std::pair<int, QWidget*>> tabPlaces = {
        {1, Name1},           {2, Name2},          {3, Addr},         {4, City},
        {5, State},           {6, Zip},            {7, TIN},          {8, i_TINType},
        {9, CorReturnInd},    {10, AccountNo},     {11, s_ForeignInd}, {30, StateIncomeTax},
        {31, LocalIncomeTax}, {32, i_FedStCd},     {33, CUSIP},       {34, ForeignCountry},
        {35, s_DirectSales},  {36, s_TIN2},        {37, s_FATCA},     {38, btnSave},
        {39, btnAdd},         {40, btnDelete},
    };
    for (int i = 0; i < kBoxCount; ++i)
        tabPlaces.emplace_back(12 + i, this->*kBoxes[i].box);
    setTabOrderByPlace(std::move(tabPlaces));
}

void pnlVendor::Event_Opening()
{
    i_FedStCd->selectNone();
    i_TINType->selectNone();
    CorReturnInd->selectNone();
    // The hidden fields lie on one another, one point wide, at the right end of Name1: laying
    // the panel out shows every field, and there they stay out of the way.
    for (TextField* field : {Id, TINType, CombineFedStateCd})
        field->setGeometry(482, 36, 1, field->height());
}

void pnlVendor::loadRow(qint64 rowId)
{
    // Up while the row comes in, so that a layout for the return type would not blank it. The
    // panel is blanked first, so that nothing of the payee shown before survives.
    const RaisedFlag loading(App().vendorLoading);
    utlData::clearDTC(*this);
    utlData::loadDTC(App().gDB.get(), queries::VendorRow, rowId, *this);
    SetLoadPops();
    fEditType = QStringLiteral("u");
    btnAdd->setEnabled(true);
}

void pnlVendor::btnAdd_Pressed()
{
    recordCommands::startNew(*this, fEditType, *btnAdd, *Name1);
    QString returnType;
    if (parameters_)
        returnType = parameters_->n_ReturnType->selectedText();
    SetPanel(returnType);
}

void pnlVendor::btnDelete_Pressed()
{
    recordCommands::confirmAndDelete(fEditType, *btnSave, *btnAdd);
}

void pnlVendor::btnSave_Pressed()
{
    recordCommands::save(*this, QStringLiteral("Vendor"), fEditType, *Id, *btnAdd, list_,
                         queries::VendorList);
}

void pnlVendor::SetPanel(const QString& returnType)
{
    if (!App().vendorLoading)
        blankTypeDependentEntries();
    layOutFor(returnType);
}

void pnlVendor::showReturnType(const QString& returnType)
{
    layOutFor(returnType);
}

void pnlVendor::blankTypeDependentEntries()
{
    for (const BoxDesign& box : kBoxes)
        (this->*box.box)->setValue(QString());
    for (TextField* field :
         {StateIncomeTax, LocalIncomeTax, ForeignCountry, TINType, CombineFedStateCd, CUSIP})
        field->setValue(QString());
    for (CheckBox* box : {s_FATCA, s_DirectSales, s_TIN2})
        box->setValue(false);
    i_FedStCd->selectNone();
    // The TIN-type code is blanked above; the menu goes with it, so that it never shows a type
    // the next "Save" would not store.
    i_TINType->selectNone();
}

void pnlVendor::layOutFor(const QString& returnType)
{
    utlData::visibleDTC(*this, true);

    const ReturnType* type = returnTypeWithRow(returnType);
    for (int i = 0; i < kBoxCount; ++i) {
        const BoxDesign& box = kBoxes[i];
        const char* caption = type ? type->boxCaptions[i] : box.designCaption;
        if (caption) {
            (this->*box.label)->setText(QString::fromLatin1(caption));
        } else {
            (this->*box.label)->setVisible(false);
            (this->*box.box)->setVisible(false);
        }
    }
    if (!type)
        return;
    lblCUSIP->setVisible(type->cusipShown);
    CUSIP->setVisible(type->cusipShown);
    lblForCou->setVisible(type->foreignCountryShown);
    ForeignCountry->setVisible(type->foreignCountryShown);
    s_DirectSales->setVisible(type->directSalesShown);
    s_FATCA->setVisible(type->fatcaShown);
}

void pnlVendor::SetLoadPops()
{
    if (const auto* type = utlData::entryWithCode(utlData::tinTypeCodes(), TINType->value()))
        i_TINType->selectText(type->first);
    if (const auto* state = utlData::entryWithCode(fedStateCodes(), CombineFedStateCd->value()))
        i_FedStCd->selectText(state->first);
}

void pnlVendor::setStateChoiceEnabled(bool enabled)
{
    lblFedState->setEnabled(enabled);
    i_FedStCd->setEnabled(enabled);
}

void pnlVendor::clearStateChoice()
{
    CombineFedStateCd->setValue(QString());
    i_FedStCd->selectNone();
}

void pnlVendor::i_TINType_SelectionChanged()
{
    const QString chosen = i_TINType->selectedText();
    if (const auto* type = utlData::entryWithRow(utlData::tinTypeCodes(), chosen))
        TINType->setValue(type->second);
}

void pnlVendor::i_FedStCd_SelectionChanged()
{
    if (const auto* state = utlData::entryWithRow(fedStateCodes(), i_FedStCd->selectedText()))
        CombineFedStateCd->setValue(state->second);
}

#include "entry/gui/ExpenseEditorDialog.h"

#include "core/RecordFile.h"
#include "entry/gui/AddReceipt.h"
#include "entry/gui/AmountField.h"
#include "entry/gui/AmountKeypad.h"
#include "entry/gui/BackgroundGesture.h"
#include "entry/gui/DeleteReceiptButton.h"
#include "entry/gui/DescriptionFilter.h"
#include "entry/gui/DescriptionLimit.h"
#include "entry/gui/EditorAccessibility.h"
#include "entry/gui/EditorTexts.h"
#include "entry/gui/FieldHelpBalloon.h"
#include "entry/gui/FieldHelpTexts.h"
#include "entry/gui/NameCommands.h"
#include "entry/gui/ReceiptButton.h"
#include "entry/gui/ReceiptImageEditor.h"
#include "entry/gui/SaveEditorFields.h"
#include "platform/Locale.h"
#include "platform/SystemTime.h"
#include "platform/UserPrompt.h"
#include "settings/CurrencyCodes.h"
#include "settings/Money.h"
#include "settings/ValueLists.h"
#include "widgets/ProgramPictures.h"
#include "widgets/SoftKeyBar.h"
#include "widgets/SoftKeyCommands.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace fdx {
namespace {

// The form is drawn on a 160 × 166 grid of dialog units, scaled to fill the window's width
// (or its height, when that is the tighter fit) and centred when the scale is capped.
constexpr int kFormUnitsWide = 160;
constexpr int kFormUnitsHigh = 166;
// A unit is 1.5 pixels on a handset's 240-pixel screen; above 4 the fields only get emptier.
constexpr double kSmallestUnit = 1.5;
constexpr double kLargestUnit = 4.0;

// Without a window to fill, the editor takes the size of a phone held upright.
constexpr QSize kUnparentedSize(480, 800);

QComboBox* MakeEditableBox(QWidget* parent, const char* objectName, int limit)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    // The box is a field with suggestions: typing never adds to the list nor completes to an entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->lineEdit()->setMaxLength(limit);
    return box;
}

QStringList WithoutEmptyEntries(const QStringList& entries)
{
    QStringList kept;
    for (const QString& entry : entries) {
        if (!entry.isEmpty())
            kept.append(entry);
    }
    return kept;
}

QDate DateOf(const SystemTime& time)
{
    return QDate(time.year, time.month, time.day);
}

} // namespace

ExpenseEditorDialog::ExpenseEditorDialog(EditorContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_vendor(new QLineEdit(this))
    , m_date(new QDateEdit(this))
    , m_amount(new QLineEdit(this))
    , m_currency(MakeEditableBox(this, "currencyBox", kCurrencyLimit))
    , m_fieldOne(MakeEditableBox(this, "fieldOneBox", kTextFieldLimit))
    , m_fieldTwo(MakeEditableBox(this, "fieldTwoBox", kTextFieldLimit))
    , m_description(new QPlainTextEdit(this))
    , m_delete(new DeleteReceiptButton(this))
    , m_receipt(new ReceiptButton(this))
    , m_keys(new SoftKeyBar(this))
    , m_help(new FieldHelpBalloon(this))
{
    setObjectName(QStringLiteral("expenseEditor"));
    setWindowTitle(QString::fromUtf16(kEditorTitle));
    setModal(true);

    m_vendor->setObjectName(QStringLiteral("vendorEdit"));
    m_vendor->setMaxLength(kTextFieldLimit);
    m_date->setObjectName(QStringLiteral("dateEdit"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_amount->setObjectName(QStringLiteral("amountEdit"));
    m_amount->setAlignment(Qt::AlignRight);
    SetUpAmountField(m_amount);
    m_description->setObjectName(QStringLiteral("descriptionEdit"));
    m_description->setTabChangesFocus(true);
    LimitDescriptionLength(m_description, kDescriptionLimit);
    m_delete->hide();
    // The delete key sits on the receipt's corner.
    m_delete->raise();

    // The tab order follows the form: the date comes straight after the vendor.
    setTabOrder(m_vendor, m_date);
    setTabOrder(m_date, m_amount);
    setTabOrder(m_amount, m_currency);
    setTabOrder(m_currency, m_fieldOne);
    setTabOrder(m_fieldOne, m_fieldTwo);
    setTabOrder(m_fieldTwo, m_description);
    setTabOrder(m_description, m_delete);
    setTabOrder(m_delete, m_receipt);
    NameEditorControls(*this);

    m_keys->setLeftKey(tr("Cancel"), QStringLiteral("cancelKey"), kCancelCommand);
    m_keys->setRightKey(tr("Submit"), QStringLiteral("submitKey"), kSubmitCommand);
    connect(m_keys, &SoftKeyBar::leftPressed, this, &ExpenseEditorDialog::cancel);
    connect(m_keys, &SoftKeyBar::rightPressed, this, &ExpenseEditorDialog::submit);
    connect(m_receipt, &QAbstractButton::clicked, this, &ExpenseEditorDialog::receiptClicked);
    connect(m_delete, &QAbstractButton::clicked, this, &ExpenseEditorDialog::deleteReceipt);

    auto* gesture = new BackgroundGesture(this);
    connect(gesture, &BackgroundGesture::tapped, this, &ExpenseEditorDialog::showFieldHelpAt);
    connect(gesture, &BackgroundGesture::held, this, &ExpenseEditorDialog::openHoldMenu);

    resize(parent ? parent->window()->size() : kUnparentedSize);
    layoutControls();
}

ExpenseEditorDialog::~ExpenseEditorDialog()
{
    if (m_context.dialog == this)
        m_context.dialog = nullptr;
}

HRESULT ExpenseEditorDialog::initialise()
{
    m_delete->hide();
    m_context.dialog = this;
    // A new editor fills every field, whatever an earlier editor on this context did.
    m_context.fieldsFilled = false;
    const QDate recordDate = DateOf(m_context.record.date);
    // A record whose date cannot be shown opens on today, for the user to correct.
    m_date->setDate(recordDate.isValid() ? recordDate : DateOf(LocalNow()));
    const HRESULT filled = fillFields();
    if (FAILED(filled))
        return filled;
    if (m_context.record.flags & kFlagRecognitionPending)
        lockFields(true);
    m_amount->setFocus();
    // Both belong to their widgets and go with them.
    new AmountKeypad(this, m_amount);
    m_descriptionFilter = new DescriptionFilter(m_description);
    connect(m_descriptionFilter, &DescriptionFilter::namesAsked, this, &ExpenseEditorDialog::insertNames);
    m_receipt->setState(m_context.receiptState);
    startThumbnailLoad();
    return S_OK;
}

HRESULT ExpenseEditorDialog::fillFields()
{
    const ExpenseRecord& record = m_context.record;
    AmountText amount;
    JoinAmount(amount, record.amountWhole, record.amountHundredths);
    if (FAILED(FormatPlainAmount(amount)))
        return E_FAIL;
    m_amount->setText(amount.text);
    m_vendor->setText(RecordText(record.vendor));
    if (m_context.fieldsFilled)
        return S_OK;

    const QString home = HomeCurrencyCode().left(kCurrencyLimit);
    if (home.isEmpty())
        return E_FAIL;
    QStringList codes;
    for (std::size_t i = 0; i < kShortCurrencyCount; ++i)
        codes.append(QString::fromUtf16(ShortCurrencyList[i]));
    codes.sort();
    m_currency->addItems(codes);
    m_currency->setEditText(home);

    // A list that cannot be read leaves the box without suggestions; the field still works.
    QStringList categories;
    if (SUCCEEDED(ReadCategories(categories)))
        m_fieldOne->addItems(WithoutEmptyEntries(categories));
    QStringList types;
    if (SUCCEEDED(ReadTypes(types)))
        m_fieldTwo->addItems(WithoutEmptyEntries(types));
    m_fieldOne->setEditText(RecordText(record.field1));
    m_fieldTwo->setEditText(RecordText(record.field2));
    const QString description = RecordText(record.description);
    m_description->setPlainText(description.isEmpty() ? QString::fromUtf16(kNoDescriptionText) : description);
    m_context.fieldsFilled = true;
    return S_OK;
}

void ExpenseEditorDialog::lockFields(bool lock)
{
    for (QWidget* field : { static_cast<QWidget*>(m_vendor), static_cast<QWidget*>(m_amount), static_cast<QWidget*>(m_currency),
             static_cast<QWidget*>(m_date) })
        field->setEnabled(!lock);
    update();
}

HRESULT ExpenseEditorDialog::showRecognisedFields()
{
    const HRESULT filled = fillFields();
    // Submit saves the date as the field shows it, so the field must show the recognised one.
    const QDate date = DateOf(m_context.record.date);
    if (date.isValid())
        m_date->setDate(date);
    lockFields(false);
    return filled;
}

void ExpenseEditorDialog::setReceiptButtonState(ReceiptButtonState state)
{
    m_context.receiptState = state;
    m_delete->setVisible(state == ReceiptButtonState::ReceiptShown);
    m_receipt->setState(state);
    update();
}

void ExpenseEditorDialog::submit()
{
    if (FAILED(SaveEditorFields(m_context, *this)) || FAILED(removeReceiptIfAsked()))
        return;
    done(kSubmitResult);
}

void ExpenseEditorDialog::cancel()
{
    done(kCancelResult);
}

void ExpenseEditorDialog::done(int result)
{
    m_ended = true;
    QDialog::done(result);
}

void ExpenseEditorDialog::reject()
{
    // Escape and a close request end here, and nothing else: only the soft keys end the
    // editor, so nothing typed is lost to a stray key or close.
}

int ExpenseEditorDialog::iconSize() const
{
    return m_amount->y() - m_vendor->y() - 2;
}

void ExpenseEditorDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

void ExpenseEditorDialog::layoutControls()
{
    const int barHeight = m_keys->sizeHint().height();
    const double unit = std::clamp(
        std::min(double(width()) / kFormUnitsWide, double(height() - barHeight) / kFormUnitsHigh), kSmallestUnit, kLargestUnit);
    const int left = std::max(0, int((width() - kFormUnitsWide * unit) / 2));
    const auto x = [&](int units) { return left + int(std::lround(units * unit)); };
    const auto y = [&](int units) { return int(std::lround(units * unit)); };
    const auto span = [&](int units) { return int(std::lround(units * unit)); };
    // Every single-line row is as high as the currency box needs.
    const int row = std::max(m_currency->sizeHint().height(), span(13));

    m_vendor->setGeometry(x(21), y(3), span(137), row);
    m_currency->setGeometry(x(129), y(20), span(29), row);
    // The amount ends where the currency box begins, so neither hides the other's frame.
    m_amount->setGeometry(x(91), y(20), x(129) - x(91), row);
    const int icon = iconSize();
    m_date->setGeometry(m_vendor->x() - 2, m_amount->y() - 1, m_amount->x() - m_vendor->x() - icon - 2, row);
    m_fieldOne->setGeometry(x(21), y(37), span(137), row);
    m_fieldTwo->setGeometry(x(21), y(54), span(137), row);
    m_description->setGeometry(x(21), y(71), span(83), span(44));
    m_delete->setGeometry(x(105), y(69), span(12), span(12));
    m_receipt->setGeometry(x(107), y(71), span(50), span(44));
    m_keys->setGeometry(0, height() - barHeight, width(), barHeight);
    update();
}

void ExpenseEditorDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    struct FieldIcon {
        QWidget* field;
        ProgramPicture picture;
    };
    const FieldIcon icons[] = {
        { m_vendor, ProgramPicture::FieldVendor159 },
        { m_amount, ProgramPicture::FieldAmount157 },
        { m_date, ProgramPicture::FieldDate158 },
        { m_fieldOne, ProgramPicture::FieldOne257 },
        { m_fieldTwo, ProgramPicture::FieldTwo258 },
        { m_description, ProgramPicture::FieldDescription171 },
    };
    const int s = iconSize();
    if (s <= 0)
        return;
    QPainter p(this);
    for (const FieldIcon& icon : icons) {
        const QRect field = icon.field->geometry();
        // An icon taller than its field is centred on it.
        const int lift = s > field.height() ? (s - field.height()) / 2 : 0;
        p.drawPixmap(field.x() - s - 2, field.y() - lift, DrawProgramPicture(icon.picture, QSize(s, s), devicePixelRatioF()));
    }
}

void ExpenseEditorDialog::showFieldHelpAt(QPoint pos)
{
    struct FieldHelp {
        QWidget* field;
        const char16_t* text;
    };
    // Amount and currency have no help of their own.
    const FieldHelp helps[] = {
        { m_fieldOne, kFieldOneHelp },
        { m_fieldTwo, kFieldTwoHelp },
        { m_vendor, kVendorHelp },
        { m_description, kDescriptionHelp },
        { m_date, kDateHelp },
    };
    for (const FieldHelp& help : helps) {
        // The strip from the window's left edge to the field, every bound exclusive.
        const QRect field = help.field->geometry();
        if (pos.x() > 0 && pos.x() < field.left() && pos.y() > field.top() && pos.y() < field.top() + field.height())
            m_help->showText(QString::fromUtf16(help.text));
    }
}

void ExpenseEditorDialog::openHoldMenu(QPoint globalPos)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("backgroundHoldMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddNameCommands(menu, [this](PeopleSource source) { insertNames(source); });
    menu->popup(globalPos);
}

void ExpenseEditorDialog::insertNames(PeopleSource source)
{
    // The field helpers come with initialise; without them there is no saved selection.
    if (!m_descriptionFilter)
        return;
    m_descriptionFilter->selectSaved();
    QString names;
    // Nothing checked gives no text, and no text replaces nothing: the selection stays.
    if (!PickPeople(this, source, names) || names.isEmpty())
        return;
    m_descriptionFilter->replaceSaved(names);
}

void ExpenseEditorDialog::receiptClicked()
{
    switch (m_context.receiptState) {
    case ReceiptButtonState::ReceiptBusy:
    case ReceiptButtonState::ReceiptStored:
        CurrentPrompt().showMessage(
            QString::fromUtf16(kWaitForImageText), QString::fromUtf16(kWarningTitle), PromptIcon::Warning);
        break;
    case ReceiptButtonState::ReceiptNone:
        // Adding tells the user of every failure itself.
        (void)AddReceipt(*this, m_context);
        break;
    case ReceiptButtonState::ReceiptShown:
        editStoredReceipt();
        break;
    }
}

void ExpenseEditorDialog::editStoredReceipt()
{
    bool accepted = false;
    // A failure has been shown by the image editor; the stored receipt is as it was.
    if (FAILED(RunReceiptImageEditor(this, ImageEditorMode::StoredReceipt, m_context.record.id, accepted)) || !accepted) {
        bringToFront();
        return;
    }
    std::uint32_t length = 0;
    if (SUCCEEDED(GetReceiptImageSize(m_context.record.id, length)))
        m_context.record.receiptLength = length;
    showReceiptStored();
    bringToFront();
}

void ExpenseEditorDialog::showReceiptStored()
{
    m_receiptRemoved = false;
    setReceiptButtonState(ReceiptButtonState::ReceiptStored);
    m_receipt->repaint();
    startThumbnailLoad();
}

void ExpenseEditorDialog::bringToFront()
{
    show();
    raise();
    activateWindow();
    update();
}

void ExpenseEditorDialog::deleteReceipt()
{
    // Only shown as removed: Cancel must leave the stored receipt where it is.
    m_receiptRemoved = true;
    setReceiptButtonState(ReceiptButtonState::ReceiptNone);
}

HRESULT ExpenseEditorDialog::removeReceiptIfAsked()
{
    if (!m_receiptRemoved)
        return S_OK;
    if (FAILED(ReplaceReceiptImage(m_context.record.id, nullptr, 0))) {
        CurrentPrompt().showMessage(
            QString::fromUtf16(kDeleteReceiptFailedText), QString::fromUtf16(kDeleteReceiptTitle), PromptIcon::Error);
        return E_FAIL;
    }
    m_receiptRemoved = false;
    m_context.record.receiptLength = 0;
    return S_OK;
}

void ExpenseEditorDialog::startThumbnailLoad()
{
    m_loader.start(m_context.record.id, this, [this](const ReceiptThumbnail& thumbnail) { thumbnailLoaded(thumbnail); });
}

void ExpenseEditorDialog::thumbnailLoaded(const ReceiptThumbnail& thumbnail)
{
    // A load that finishes after the editor ended has nothing left to show.
    if (m_ended)
        return;
    if (thumbnail.state == ReceiptButtonState::ReceiptShown)
        m_receipt->setThumbnail(thumbnail.image, thumbnail.visible);
    setReceiptButtonState(thumbnail.state);
}

} // namespace fdx

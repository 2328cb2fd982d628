#pragma once

#include "entry/gui/ExpenseEditor.h"
#include "entry/gui/ReceiptThumbnailLoader.h"
#include "mail/gui/PickPeople.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace fdx {

class DeleteReceiptButton;
class DescriptionFilter;
class FieldHelpBalloon;
class ReceiptButton;
class SoftKeyBar;

// The editor of one expense, "Fendrix Expense": it fills the parent's window, shows the
// context's working record and saves into it. Submit ends it with kSubmitResult once the
// fields pass the save checks; Cancel ends it with kCancelResult. Nothing else ends it:
// Escape and close requests are ignored.
class ExpenseEditorDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSubmitResult = 1;
    static constexpr int kCancelResult = -1;

    // Text limits of the fields, in characters.
    static constexpr int kTextFieldLimit = 49;
    static constexpr int kCurrencyLimit = 3;
    static constexpr int kDescriptionLimit = 249;

    ExpenseEditorDialog(EditorContext& context, QWidget* parent);
    ~ExpenseEditorDialog() override;

    // Fills the fields from the record, locks them when the receipt waits for recognition,
    // puts the focus on the amount and starts loading the receipt. On failure the dialog
    // must not be run.
    [[nodiscard]] HRESULT initialise();

    // Amount and vendor from the record; the first time also the rest (see initialise).
    [[nodiscard]] HRESULT fillFields();
    // Vendor, amount, currency and date: locked while recognition may still change them.
    void lockFields(bool lock);
    // Recognised receipt details arrived in the working record: amount, vendor and date show
    // them and are unlocked. Fails when the amount cannot be shown.
    [[nodiscard]] HRESULT showRecognisedFields();
    void setReceiptButtonState(ReceiptButtonState state);
    // A receipt was stored: the button shows ReceiptStored until the thumbnail has loaded, and
    // a removal asked for with the red "X" no longer applies to it.
    void showReceiptStored();
    // Shown, raised and active again, after a window of the receipt actions covered it.
    void bringToFront();

    void submit();
    void cancel();

    void done(int result) override;
    void reject() override;

    QLineEdit* vendorField() const { return m_vendor; }
    QDateEdit* dateField() const { return m_date; }
    QLineEdit* amountField() const { return m_amount; }
    QComboBox* currencyBox() const { return m_currency; }
    QComboBox* fieldOneBox() const { return m_fieldOne; }
    QComboBox* fieldTwoBox() const { return m_fieldTwo; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    ReceiptButton* receiptButton() const { return m_receipt; }
    DeleteReceiptButton* deleteButton() const { return m_delete; }
    FieldHelpBalloon* fieldHelp() const { return m_help; }

    // The side of the square icons beside the fields.
    int iconSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutControls();
    void showFieldHelpAt(QPoint pos);
    void openHoldMenu(QPoint globalPos);
    // Picks people and puts them where the description's hold menu last saved its selection.
    void insertNames(PeopleSource source);
    void receiptClicked();
    void editStoredReceipt();
    void deleteReceipt();
    // Submit's last step: the receipt the red "X" removed leaves the stored record.
    [[nodiscard]] HRESULT removeReceiptIfAsked();
    void startThumbnailLoad();
    void thumbnailLoaded(const ReceiptThumbnail& thumbnail);

    EditorContext& m_context;
    QLineEdit* m_vendor;
    QDateEdit* m_date;
    QLineEdit* m_amount;
    QComboBox* m_currency;
    QComboBox* m_fieldOne;
    QComboBox* m_fieldTwo;
    QPlainTextEdit* m_description;
    DeleteReceiptButton* m_delete;
    ReceiptButton* m_receipt;
    SoftKeyBar* m_keys;
    FieldHelpBalloon* m_help;
    DescriptionFilter* m_descriptionFilter = nullptr;
    bool m_ended = false;
    // The red "X" was tapped; the stored receipt stays until Submit.
    bool m_receiptRemoved = false;
    // Last member: destroyed first, so a running load is waited for while the rest is whole.
    ReceiptThumbnailLoader m_loader;
};

} // namespace fdx

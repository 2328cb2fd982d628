#include "entry/gui/EditorAccessibility.h"

#include "entry/gui/DeleteReceiptButton.h"
#include "entry/gui/ExpenseEditorDialog.h"
#include "entry/gui/ReceiptButton.h"
#include "settings/SettingsStore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fdx {
namespace {

// Qt names a combo box on Linux by its current text and leaves its label to a label's relation,
// which these boxes have none of: the line inside carries the name, and the box says it as
// its description.
void NameBox(QComboBox* box, const QString& name)
{
    box->setAccessibleName(name);
    box->setAccessibleDescription(name);
    box->lineEdit()->setAccessibleName(name);
}

QString FieldName(SettingId id, const char* fallback)
{
    QString name;
    // A name that cannot be read still leaves the field told apart from the other one.
    if (FAILED(ReadText(id, name)) || name.isEmpty())
        return QObject::tr(fallback);
    return name;
}

} // namespace

void NameEditorControls(ExpenseEditorDialog& dialog)
{
    dialog.vendorField()->setAccessibleName(QObject::tr("Vendor"));
    dialog.dateField()->setAccessibleName(QObject::tr("Date"));
    dialog.amountField()->setAccessibleName(QObject::tr("Amount"));
    NameBox(dialog.currencyBox(), QObject::tr("Currency"));
    NameBox(dialog.fieldOneBox(), FieldName(SettingId::ExpenseField1Name, "Field 1"));
    NameBox(dialog.fieldTwoBox(), FieldName(SettingId::ExpenseField2Name, "Field 2"));
    dialog.descriptionField()->setAccessibleName(QObject::tr("Description"));
    dialog.receiptButton()->setAccessibleName(QObject::tr("Receipt"));
    dialog.receiptButton()->setAccessibleDescription(ReceiptStateDescription(dialog.receiptButton()->state()));
    // Its face reads only "X".
    dialog.deleteButton()->setAccessibleName(QObject::tr("Remove receipt"));
}

QString ReceiptStateDescription(ReceiptButtonState state)
{
    switch (state) {
    case ReceiptButtonState::ReceiptNone:
        return QObject::tr("No receipt; press to add one");
    case ReceiptButtonState::ReceiptStored:
        return QObject::tr("Receipt stored");
    case ReceiptButtonState::ReceiptShown:
        return QObject::tr("Receipt shown; press to edit it");
    case ReceiptButtonState::ReceiptBusy:
        break;
    }
    return QObject::tr("Loading the receipt");
}

} // namespace fdx

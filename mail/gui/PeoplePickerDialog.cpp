/*
 * Shows people in a list of check boxes and joins the checked ones into one text. The constructor
 * builds the list and keys first and starts the worker last; the worker only reads, and posts its
 * texts to addRows, which touches the widgets on the dialog's own thread. submit() reads the check
 * boxes as they stand, so a submit before the rows arrive picks nothing.
 */
#include "mail/gui/PeoplePickerDialog.h"

#include "mail/ContactReaders.h"
#include "mail/PeopleText.h"
#include "widgets/SoftKeyBar.h"
#include "widgets/SoftKeyCommands.h"

#include <QListWidget>
#include <QMetaObject>
#include <QVBoxLayout>

namespace fdx {
namespace {

// Without a window to fill, the dialog takes the size of a phone held upright.
constexpr QSize kUnparentedSize(480, 800);

QStringList ReadPeople(PeopleSource source)
{
    QStringList texts;
    const HRESULT hr = source == PeopleSource::ContactNames ? ListContactNames(texts) : ListMeetingAttendees(texts);
    // A reader that fails leaves the list empty; the dialog has nothing to say about it.
    if (FAILED(hr))
        texts.clear();
    return texts;
}

} // namespace

PeoplePickerDialog::PeoplePickerDialog(PeopleSource source, QWidget* owner)
    : QDialog(owner)
    , m_list(new QListWidget(this))
    , m_keys(new SoftKeyBar(this))
{
    setObjectName(QStringLiteral("contactsDialog"));
    setWindowTitle(tr("Contacts"));
    setModal(true);
    m_list->setObjectName(QStringLiteral("ContactList"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setUniformItemSizes(true);
    m_keys->setLeftKey(tr("Cancel"), QStringLiteral("cancelKey"), kCancelCommand);
    m_keys->setRightKey(tr("Submit"), QStringLiteral("submitKey"), kSubmitCommand);
    connect(m_keys, &SoftKeyBar::leftPressed, this, &QDialog::reject);
    connect(m_keys, &SoftKeyBar::rightPressed, this, &PeoplePickerDialog::submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_keys);
    resize(owner ? owner->window()->size() : kUnparentedSize);

    // The queued call is tied to the dialog: destruction waits for the worker, and a call still
    // pending then is dropped with the dialog.
    m_filler = std::jthread([this, source] {
        QStringList texts = ReadPeople(source);
        QMetaObject::invokeMethod(
            this, [this, texts = std::move(texts)] { addRows(texts); }, Qt::QueuedConnection);
    });
}

PeoplePickerDialog::~PeoplePickerDialog() = default;

void PeoplePickerDialog::addRows(const QStringList& texts)
{
    for (const QString& text : texts) {
        // A contact without a name reads as a single blank: nothing to show or pick.
        if (text.trimmed().isEmpty())
            continue;
        // Built with the list as parent, the item is appended to it and owned by it.
        auto* row = new QListWidgetItem(text, m_list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    // Sent even when no row was added, so a waiter also learns of an empty result.
    emit filled();
}

void PeoplePickerDialog::submit()
{
    QStringList checked;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            checked.append(m_list->item(i)->text());
    }
    // Set before accept(), so that picked() is ready once exec() returns.
    m_picked = JoinPeople(checked, kMaxPickedLength);
    accept();
}

} // namespace fdx

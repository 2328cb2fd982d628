#include "mail/gui/MailPage.h"

#include "mail/MailAccounts.h"
#include "mail/MailTexts.h"
#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace fdx {
namespace {

// The mail settings keep at most this many characters; a longer text is stored cut.
constexpr int kMaxText = 199;
constexpr int kMaxPath = 259;
// The address box offers at most this many of the contacts' addresses.
constexpr qsizetype kMaxAddresses = 500;

QComboBox* MakeBox(const char* objectName)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    // The entries stay in the order they are kept in, not the order they came.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(kMaxText);
    return box;
}

QLineEdit* MakeFolderEdit(const char* objectName, const char* defaultFolder)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(objectName));
    edit->setMaxLength(kMaxPath);
    // Empty means the folder the desktop's own tools keep; the page shows which.
    edit->setPlaceholderText(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + QLatin1String(defaultFolder));
    return edit;
}

void LoadText(SettingId id, const std::function<void(const QString&)>& show)
{
    QString text;
    if (SUCCEEDED(ReadText(id, text)))
        show(text);
}

} // namespace

void AddSortedEntries(QComboBox* box, const QStringList& texts)
{
    const QString typed = box->currentText();
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    for (const QString& text : texts) {
        if (!entries.contains(text))
            entries.append(text);
    }
    std::sort(entries.begin(), entries.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    box->clear();
    box->addItems(entries);
    // Adding to an empty box would put its first entry in the edit.
    box->setEditText(typed);
}

MailPage::MailPage(TextLister listAddresses, QWidget* parent)
    : SettingsPage(parent)
    , m_account(MakeBox("mailAccountBox"))
    , m_recipients(MakeBox("mailRecipientBox"))
    , m_subject(new QLineEdit)
    , m_body(new QPlainTextEdit)
    , m_contactsFolder(MakeFolderEdit("contactsFolderEdit", "contacts"))
    , m_calendarFolder(MakeFolderEdit("calendarFolderEdit", "calendars"))
{
    m_subject->setObjectName(QStringLiteral("mailSubjectEdit"));
    m_subject->setMaxLength(kMaxText);
    m_body->setObjectName(QStringLiteral("mailBodyEdit"));
    m_body->setTabChangesFocus(true);
    m_recipients->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    PageColumn column(this);
    column.addLabelled(tr("Account to send from:"), m_account);
    column.addLabelled(tr("Email address to send to:"), m_recipients);
    column.addLabelled(tr("Subject:"), m_subject);
    column.addLabelled(tr("Body:"), m_body);
    column.addLabelled(tr("Contacts folder:"), m_contactsFolder);
    column.addLabelled(tr("Calendar folder:"), m_calendarFolder);
    column.finish();

    ListInBackground(this, ListMailAccounts, [this](HRESULT hr, const QStringList& accounts) { addAccounts(hr, accounts); });
    ListInBackground(this, std::move(listAddresses), [this](HRESULT hr, const QStringList& addresses) {
        // Without contacts the box simply offers nothing; the address can still be typed.
        if (SUCCEEDED(hr))
            AddSortedEntries(m_recipients, addresses.mid(0, kMaxAddresses));
    });
}

void MailPage::addAccounts(HRESULT result, const QStringList& accounts)
{
    if (FAILED(result) || accounts.isEmpty()) {
        CurrentPrompt().showMessage(
            QString::fromUtf16(kNoMailAccountText), QString::fromUtf16(kMailErrorTitle), PromptIcon::Error);
        return;
    }
    AddSortedEntries(m_account, accounts);
}

void MailPage::load()
{
    // Each setting on its own: an account never chosen leaves the others to show.
    LoadText(SettingId::EmailAccount, [this](const QString& text) { m_account->setEditText(text); });
    LoadText(SettingId::EmailDestAddress, [this](const QString& text) { m_recipients->setEditText(text); });
    LoadText(SettingId::EmailSubject, [this](const QString& text) { m_subject->setText(text); });
    LoadText(SettingId::EmailBody, [this](const QString& text) { m_body->setPlainText(text); });
    LoadText(SettingId::ContactsFolder, [this](const QString& text) { m_contactsFolder->setText(text); });
    LoadText(SettingId::CalendarFolder, [this](const QString& text) { m_calendarFolder->setText(text); });
}

void MailPage::save()
{
    const std::array<std::pair<SettingId, QString>, 6> texts { {
        { SettingId::EmailAccount, m_account->currentText().left(kMaxText) },
        { SettingId::EmailDestAddress, m_recipients->currentText().left(kMaxText) },
        { SettingId::EmailSubject, m_subject->text().left(kMaxText) },
        { SettingId::EmailBody, m_body->toPlainText().left(kMaxText) },
        { SettingId::ContactsFolder, m_contactsFolder->text() },
        { SettingId::CalendarFolder, m_calendarFolder->text() },
    } };
    for (const auto& [setting, text] : texts) {
        if (FAILED(WriteText(setting, text)))
            return;
    }
}

} // namespace fdx

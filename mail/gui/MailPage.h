#pragma once

#include "mail/gui/BackgroundList.h"
#include "settings/gui/SettingsPage.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace fdx {

// The main sheet's mail page: the account to send from, the recipients, subject and body,
// and the folders the contacts and calendars are read from. The account box offers the mail
// accounts and the address box what `listAddresses` finds, both read in the background so
// the page opens at once; the boxes take any text typed.
class MailPage : public SettingsPage {
    Q_OBJECT
public:
    explicit MailPage(TextLister listAddresses, QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    void addAccounts(HRESULT result, const QStringList& accounts);

    QComboBox* m_account;
    QComboBox* m_recipients;
    QLineEdit* m_subject;
    QPlainTextEdit* m_body;
    QLineEdit* m_contactsFolder;
    QLineEdit* m_calendarFolder;
};

// Adds texts to a box of sorted entries, in order and each once, and keeps what the user
// has typed into its edit.
void AddSortedEntries(QComboBox* box, const QStringList& texts);

} // namespace fdx

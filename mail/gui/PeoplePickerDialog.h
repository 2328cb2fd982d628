#pragma once

#include "mail/gui/PickPeople.h"

#include <QDialog>
#include <QStringList>

#include <thread>

class QListWidget;

namespace fdx {

class SoftKeyBar;

// The "Contacts" dialog: fills its owner's window with one list of check boxes, which a
// worker thread fills from the contacts or the calendar while the list can already be
// used. Submit ends it accepted with the checked rows in picked(); Cancel ends it rejected.
class PeoplePickerDialog : public QDialog {
    Q_OBJECT
public:
    PeoplePickerDialog(PeopleSource source, QWidget* owner);
    ~PeoplePickerDialog() override;

    QListWidget* list() const { return m_list; }
    QString picked() const { return m_picked; }

    void submit();

signals:
    // The worker's rows are in the list (none when the reader failed).
    void filled();

private:
    void addRows(const QStringList& texts);

    QListWidget* m_list;
    SoftKeyBar* m_keys;
    QString m_picked;
    // Last member: destroyed first, so a running fill is waited for while the list is whole.
    std::jthread m_filler;
};

} // namespace fdx

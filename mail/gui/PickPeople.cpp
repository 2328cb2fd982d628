/*
 * Wraps the picker dialog in one blocking call; the dialog is a local, so returning waits for its
 * worker.
 */
#include "mail/gui/PickPeople.h"

#include "mail/gui/PeoplePickerDialog.h"

namespace fdx {

bool PickPeople(QWidget* owner, PeopleSource source, QString& picked)
{
    PeoplePickerDialog dialog(source, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    picked = dialog.picked();
    return true;
}

} // namespace fdx

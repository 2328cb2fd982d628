/*
 * Shows four text settings as edits and moves them between the settings store and the controls,
 * with one loop each way over the same array. The array's order rules reading and writing. The
 * constructor picks entries by index to lay them out differently, so reordering the array means
 * changing those indexes too.
 */
#include "settings/gui/PersonalPage.h"

#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QLineEdit>

namespace fdx {
namespace {

// The reports read at most this many characters of each detail.
constexpr int kMaxText = 199;

QLineEdit* MakeEdit(const char* objectName)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(objectName));
    edit->setMaxLength(kMaxText);
    return edit;
}

} // namespace

PersonalPage::PersonalPage(QWidget* parent)
    : SettingsPage(parent)
    , m_fields { { { SettingId::Name, MakeEdit("nameEdit") }, { SettingId::Email, MakeEdit("emailEdit") },
          { SettingId::Phone, MakeEdit("phoneEdit") }, { SettingId::EmployeeID, MakeEdit("employeeIdEdit") } } }
{
    PageColumn column(this);
    column.addLabelled(tr("Name:"), m_fields[0].edit);
    column.addLabelled(tr("Email Address:"), m_fields[1].edit);
    column.addLabelled(tr("Employee ID:"), m_fields[3].edit);
    column.addLabelled(tr("Phone Number:"), m_fields[2].edit);
    // The hints only steer an on-screen keyboard; they do not validate, so other characters can
    // still arrive from a hardware keyboard or a paste.
    m_fields[1].edit->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_fields[2].edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // The edits were made in the order of the settings; Tab follows the order shown.
    setTabOrder(m_fields[1].edit, m_fields[3].edit);
    // Each call links just one pair, so this one must follow the call that placed Employee ID
    // after Email.
    setTabOrder(m_fields[3].edit, m_fields[2].edit);
    column.finish();
}

void PersonalPage::load()
{
    for (const Field& field : m_fields) {
        QString text;
        if (FAILED(ReadText(field.setting, text)))
            return;
        field.edit->setText(text);
    }
}

void PersonalPage::save()
{
    for (const Field& field : m_fields) {
        // The cut matches the edit's own maximum length and keeps the stored text within 199
        // characters.
        if (FAILED(WriteText(field.setting, field.edit->text().left(kMaxText))))
            return;
    }
}

} // namespace fdx

#include "settings/gui/OutputPathPage.h"

#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QLineEdit>

namespace fdx {
namespace {

// Paths are kept within the longest path the program's files may have.
constexpr int kMaxPath = 259;

} // namespace

OutputPathPage::OutputPathPage(const QString& label, const QString& objectName, SettingId setting, QWidget* parent)
    : SettingsPage(parent)
    , m_path(new QLineEdit)
    , m_setting(setting)
{
    m_path->setObjectName(objectName);
    m_path->setMaxLength(kMaxPath);
    PageColumn column(this);
    column.addLabelled(label, m_path);
    column.finish();
}

void OutputPathPage::load()
{
    QString path;
    if (SUCCEEDED(ReadText(m_setting, path)))
        m_path->setText(path);
}

void OutputPathPage::save()
{
    // The sheet is closing: a setting that cannot be stored keeps its old value, which the
    // page shows when it opens next.
    (void)WriteText(m_setting, m_path->text());
}

} // namespace fdx

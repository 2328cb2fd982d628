#include "settings/gui/OutputPathPage.h"

#include "settings/gui/PageColumn.h"
#include "settings/SettingsStore.h"

#include <QLineEdit>

namespace fdx {
namespace {

// Paths are kept within the longest path the program's files may have.
constexpr int kMaxPath = 259;

} // namespace

OutputPathPage::OutputPathPage(const QString& label, const QString& objectName, SettingId shown,
                               std::vector<SettingId> savedInto, QWidget* parent)
    : SettingsPage(parent)
    , m_path(new QLineEdit)
    , m_shown(shown)
    , m_savedInto(std::move(savedInto))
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
    if (SUCCEEDED(ReadText(m_shown, path)))
        m_path->setText(path);
}

void OutputPathPage::save()
{
    const QString path = m_path->text();
    for (SettingId setting : m_savedInto) {
        if (FAILED(WriteText(setting, path)))
            return;
    }
}

} // namespace fdx

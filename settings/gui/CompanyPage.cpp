#include "settings/gui/CompanyPage.h"

#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fdx {
namespace {

// The reports read at most this many characters of each of these settings.
constexpr int kMaxText = 199;

// The address is stored with CR LF between its lines, as the reports expect; the edit
// works with plain line feeds.
QString AddressForEdit(const QString& stored)
{
    QString text = stored;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString AddressForStore(const QString& edited)
{
    QString text = edited;
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).left(kMaxText);
}

} // namespace

CompanyPage::CompanyPage(QWidget* parent)
    : SettingsPage(parent)
    , m_name(new QLineEdit)
    , m_address(new QPlainTextEdit)
    , m_logo(new QLineEdit)
{
    m_name->setObjectName(QStringLiteral("companyNameEdit"));
    m_name->setMaxLength(kMaxText);
    m_address->setObjectName(QStringLiteral("addressEdit"));
    // Enter stays in the edit and starts a new line; Tab moves on to the next control.
    m_address->setTabChangesFocus(true);
    m_address->setMinimumHeight(m_address->fontMetrics().lineSpacing() * 4);
    m_logo->setObjectName(QStringLiteral("logoEdit"));
    m_logo->setAccessibleName(tr("Logo"));
    m_logo->setMaxLength(kMaxText);

    PageColumn column(this);
    column.addLabelled(tr("Company Name:"), m_name);
    column.addLabelled(tr("Address:"), m_address);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(new QLabel(tr("Logo (1000x300):")), 1);
    auto* browse = new QPushButton(tr("Browse"));
    browse->setObjectName(QStringLiteral("browseButton"));
    logoRow->addWidget(browse);
    column.addLayout(logoRow);
    column.addWidget(m_logo);
    column.finish();

    connect(browse, &QPushButton::clicked, this, &CompanyPage::browseForLogo);
}

void CompanyPage::load()
{
    // Until the logo setting is read there is no path to show.
    m_logo->hide();
    QString text;
    if (FAILED(ReadText(SettingId::CompanyName, text)))
        return;
    m_name->setText(text);
    if (FAILED(ReadText(SettingId::CompanyAddress, text)))
        return;
    m_address->setPlainText(AddressForEdit(text));
    if (FAILED(ReadText(SettingId::LogoFilename, text)))
        return;
    showLogoPath(text);
}

void CompanyPage::save()
{
    if (FAILED(WriteText(SettingId::CompanyName, m_name->text().left(kMaxText))))
        return;
    if (FAILED(WriteText(SettingId::CompanyAddress, AddressForStore(m_address->toPlainText()))))
        return;
    // The page's last setting: as with those before it, one that cannot be stored keeps its
    // old value, which the page shows when it opens next.
    (void)WriteText(SettingId::LogoFilename, m_logo->text().left(kMaxText));
}

void CompanyPage::browseForLogo()
{
    const QString start = m_logo->text().isEmpty() ? QString() : QFileInfo(m_logo->text()).absolutePath();
    // getOpenFileName lets only existing files be chosen; cancelling gives an empty path.
    const QString path = QFileDialog::getOpenFileName(this, QString(), start, tr("JPEG Images (*.jpg *.jpeg)"));
    if (!path.isEmpty())
        showLogoPath(path);
}

void CompanyPage::showLogoPath(const QString& path)
{
    m_logo->setText(path);
    m_logo->setVisible(!path.isEmpty());
}

} // namespace fdx

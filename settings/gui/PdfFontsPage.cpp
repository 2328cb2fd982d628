#include "settings/gui/PdfFontsPage.h"

#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace fdx {
namespace {

// Font names are stored only while shorter than 260 characters, so typing stops there.
constexpr int kMaxFontName = 259;

QComboBox* MakeFontBox(const QString& objectName)
{
    QStringList fonts;
    for (const char16_t* font : kStandardPdfFonts)
        fonts.append(QString::fromUtf16(font));
    fonts.sort(Qt::CaseInsensitive);
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    box->setEditable(true);
    // A typed name is stored as it is, not added to the list of standard fonts.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(kMaxFontName);
    box->addItems(fonts);
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

PdfFontsPage::PdfFontsPage(QWidget* parent)
    : SettingsPage(parent)
    , m_body(MakeFontBox(QStringLiteral("bodyFontBox")))
    , m_headers(MakeFontBox(QStringLiteral("headerFontBox")))
{
    PageColumn column(this);
    column.addLabelled(tr("Font (Body):"), m_body);
    column.addLabelled(tr("Font (Headers):"), m_headers);
    column.finish();
}

void PdfFontsPage::load()
{
    QString font;
    if (FAILED(ReadText(SettingId::PDFBodyFont, font)))
        return;
    m_body->setCurrentText(font);
    if (FAILED(ReadText(SettingId::PDFHeaderFont, font)))
        return;
    m_headers->setCurrentText(font);
}

void PdfFontsPage::save()
{
    if (FAILED(WriteText(SettingId::PDFBodyFont, m_body->currentText())))
        return;
    // The page's last setting: as with those before it, one that cannot be stored keeps its
    // old value, which the page shows when it opens next.
    (void)WriteText(SettingId::PDFHeaderFont, m_headers->currentText());
}

} // namespace fdx

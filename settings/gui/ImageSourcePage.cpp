#include "settings/gui/ImageSourcePage.h"

#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fdx {
namespace {

struct Rotation {
    int degrees;
    const char* text;
    const char* objectName;
};
constexpr Rotation kRotations[] = {
    { 0, "0 degrees", "rotate0DegreesRadioButton" },
    { 90, "90 degrees", "rotate90DegreesRadioButton" },
    { 180, "180 degrees", "rotate180DegreesRadioButton" },
    { 270, "270 degrees", "rotate270DegreesRadioButton" },
};

} // namespace

ImageSourcePage::ImageSourcePage(QWidget* parent)
    : SettingsPage(parent)
    , m_source(new QComboBox)
    , m_rotation(new QButtonGroup(this))
{
    m_source->setObjectName(QStringLiteral("imageSourceBox"));
    // The list is sorted, and ReceiptSource is the position in it: 0 a file, 1 the camera.
    QStringList sources { tr("Smartphone camera"), tr("File/Storage Card") };
    sources.sort();
    m_source->addItems(sources);

    PageColumn column(this);
    column.addLabelled(tr("Image source:"), m_source);
    auto* buttons = new QWidget;
    auto* buttonsLayout = new QVBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    for (const Rotation& rotation : kRotations) {
        auto* button = new QRadioButton(tr(rotation.text));
        button->setObjectName(QLatin1String(rotation.objectName));
        m_rotation->addButton(button, rotation.degrees);
        buttonsLayout->addWidget(button);
    }
    column.addLabelled(tr("Rotate new images by:"), buttons);
    column.finish();
}

void ImageSourcePage::load()
{
    std::uint32_t source = 0;
    // An unreadable source, or one the list does not hold, selects a file.
    if (FAILED(ReadNumber(SettingId::ReceiptSource, source)) || source >= std::uint32_t(m_source->count()))
        source = 0;
    m_source->setCurrentIndex(int(source));

    std::uint32_t degrees = 0;
    if (FAILED(ReadNumber(SettingId::ReceiptRotation, degrees)) || !m_rotation->button(int(degrees)))
        degrees = 0;
    m_rotation->button(int(degrees))->setChecked(true);
}

void ImageSourcePage::save()
{
    // The user hears of either failed write: new receipts would come in the old way.
    if (FAILED(WriteNumber(SettingId::ReceiptRotation, std::uint32_t(m_rotation->checkedId())))
        || FAILED(WriteNumber(SettingId::ReceiptSource, std::uint32_t(m_source->currentIndex()))))
        CurrentPrompt().showMessage(QString::fromUtf16(kSaveSettingsFailedText), QStringLiteral("Error"), PromptIcon::Error);
}

} // namespace fdx

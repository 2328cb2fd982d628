/*
 * Edits how receipt pictures are obtained, turned, encoded and sized, with one stored setting
 * behind each control. The constructor builds the controls without values, load fills them from
 * the settings store, and save writes them back. Numbers that are unreadable or out of range are
 * replaced by defaults while loading, so a later save stores the default in their place. load has
 * to run before save, because no rotation button is checked until then.
 */
#include "settings/gui/ImageSourcePage.h"

#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace fdx {
namespace {

struct Rotation {
    int degrees;
    const char* text;
    const char* objectName;
};
// The angle serves as button id and stored value alike. An angle added here is therefore accepted
// by load and written by save with no further change, since load simply asks the group for a
// button with the stored number.
constexpr Rotation kRotations[] = {
    { 0, "0 degrees", "rotate0DegreesRadioButton" },
    { 90, "90 degrees", "rotate90DegreesRadioButton" },
    { 180, "180 degrees", "rotate180DegreesRadioButton" },
    { 270, "270 degrees", "rotate270DegreesRadioButton" },
};

// What ReceiptJpegQuality may be; outside it receipts are encoded at the default.
constexpr int kLowestQuality = 1;
constexpr int kHighestQuality = 100;
constexpr int kDefaultQuality = 10;

} // namespace

// The box behind m_scaleDown is made by addCheckBox, so the pointer stays null until the column
// reaches that row. The other controls exist from the start and get their parent when the column
// takes them in.
ImageSourcePage::ImageSourcePage(QWidget* parent)
    : SettingsPage(parent)
    , m_source(new QComboBox)
    , m_rotation(new QButtonGroup(this))
    , m_cameraCommand(new QLineEdit)
    , m_cameraFolder(new QLineEdit)
    , m_quality(new QSpinBox)
    , m_scaleDown(nullptr)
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

    // Empty fields mean the usual camera program and the pictures folder; the hints say so.
    m_cameraCommand->setObjectName(QStringLiteral("cameraCommandEdit"));
    m_cameraCommand->setPlaceholderText(tr("megapixels, snapshot or cheese"));
    column.addLabelled(tr("Camera command:"), m_cameraCommand);
    m_cameraFolder->setObjectName(QStringLiteral("cameraFolderEdit"));
    m_cameraFolder->setPlaceholderText(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    column.addLabelled(tr("Folder the camera saves to:"), m_cameraFolder);
    m_quality->setObjectName(QStringLiteral("receiptQualitySpinBox"));
    m_quality->setRange(kLowestQuality, kHighestQuality);
    column.addLabelled(tr("Receipt JPEG quality (1-100):"), m_quality);
    m_scaleDown = column.addCheckBox(tr("Scale down pictures over 2 megapixels"), QStringLiteral("scaleDownCheckBox"));
    column.finish();
}

// Each control is set whether or not its setting can be read, so loading again leaves nothing
// behind from earlier edits.
void ImageSourcePage::load()
{
    std::uint32_t source = 0;
    // An unreadable source, or one the list does not hold, selects a file.
    if (FAILED(ReadNumber(SettingId::ReceiptSource, source)) || source >= std::uint32_t(m_source->count()))
        source = 0;
    m_source->setCurrentIndex(int(source));

    std::uint32_t degrees = 0;
    // The group returns null for an id it does not hold, so a stored 45 becomes 0. This check is
    // what lets the next statement use the button without testing it.
    if (FAILED(ReadNumber(SettingId::ReceiptRotation, degrees)) || !m_rotation->button(int(degrees)))
        degrees = 0;
    m_rotation->button(int(degrees))->setChecked(true);

    QString text;
    // A failed read blanks the edit, which brings its placeholder hint into view.
    m_cameraCommand->setText(SUCCEEDED(ReadText(SettingId::CameraCommand, text)) ? text : QString());
    m_cameraFolder->setText(SUCCEEDED(ReadText(SettingId::CameraFolder, text)) ? text : QString());
    std::uint32_t quality = 0;
    // The range is tested before the spin box sees the value, because the box would clamp to its
    // nearest limit: a stored 0 would show as 1 and 250 as 100, where both should give the default
    // of 10.
    if (FAILED(ReadNumber(SettingId::ReceiptJpegQuality, quality)) || quality < std::uint32_t(kLowestQuality)
        || quality > std::uint32_t(kHighestQuality))
        quality = kDefaultQuality;
    m_quality->setValue(int(quality));
    std::uint32_t scaleDown = 0;
    // Only a stored 1 checks the box; a failed read or any other number leaves it clear.
    m_scaleDown->setChecked(SUCCEEDED(ReadNumber(SettingId::ReceiptScaleDown, scaleDown)) && scaleDown == 1);
}

// The writes run in the order listed and stop at the first failure: settings before it are already
// stored, those after it keep their old values, and one message covers them all. Both texts are
// trimmed, so a field holding only spaces is stored as empty.
void ImageSourcePage::save()
{
    // The user hears of either failed write: new receipts would come in the old way.
    if (FAILED(WriteNumber(SettingId::ReceiptRotation, std::uint32_t(m_rotation->checkedId())))
        || FAILED(WriteNumber(SettingId::ReceiptSource, std::uint32_t(m_source->currentIndex())))
        || FAILED(WriteText(SettingId::CameraCommand, m_cameraCommand->text().trimmed()))
        || FAILED(WriteText(SettingId::CameraFolder, m_cameraFolder->text().trimmed()))
        || FAILED(WriteNumber(SettingId::ReceiptJpegQuality, std::uint32_t(m_quality->value())))
        || FAILED(WriteNumber(SettingId::ReceiptScaleDown, m_scaleDown->isChecked() ? 1u : 0u)))
        CurrentPrompt().showMessage(QString::fromUtf16(kSaveSettingsFailedText), QStringLiteral("Error"), PromptIcon::Error);
}

} // namespace fdx

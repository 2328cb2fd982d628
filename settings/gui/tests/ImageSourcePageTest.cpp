#include "settings/gui/tests/MainSheetTest.h"

#include "settings/SettingsStore.h"
#include "tests/fixtures/RecordingPrompt.h"

#include <QDir>
#include <QFile>

#include <QComboBox>
#include <QRadioButton>

namespace fdx {
namespace {

using ImageSourcePageTest = test::MainSheetTest;

TEST_F(ImageSourcePageTest, AFreshPageShowsTheCameraWithoutRotation)
{
    open(kImageSourcePosition);
    QComboBox* source = find<QComboBox>("imageSourceBox");
    ASSERT_EQ(source->count(), 2);
    EXPECT_EQ(source->itemText(0), QStringLiteral("File/Storage Card"));
    EXPECT_EQ(source->itemText(1), QStringLiteral("Smartphone camera"));
    EXPECT_EQ(source->currentText(), QStringLiteral("Smartphone camera"));
    EXPECT_TRUE(find<QRadioButton>("rotate0DegreesRadioButton")->isChecked());
    EXPECT_EQ(find<QRadioButton>("rotate0DegreesRadioButton")->text(), QStringLiteral("0 degrees"));
}

TEST_F(ImageSourcePageTest, StoredValuesChooseTheControls)
{
    struct Case {
        std::uint32_t source;
        std::uint32_t rotation;
        const char* shownSource;
        const char* checked;
    };
    const Case cases[] = {
        { 0, 90, "File/Storage Card", "rotate90DegreesRadioButton" },
        { 1, 180, "Smartphone camera", "rotate180DegreesRadioButton" },
        { 0, 270, "File/Storage Card", "rotate270DegreesRadioButton" },
        { 1, 45, "Smartphone camera", "rotate0DegreesRadioButton" },
        { 1, 360, "Smartphone camera", "rotate0DegreesRadioButton" },
        { 2, 0, "File/Storage Card", "rotate0DegreesRadioButton" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SUCCEEDED(WriteNumber(SettingId::ReceiptSource, c.source)));
        ASSERT_TRUE(SUCCEEDED(WriteNumber(SettingId::ReceiptRotation, c.rotation)));
        open(kImageSourcePosition);
        EXPECT_EQ(find<QComboBox>("imageSourceBox")->currentText(), QLatin1String(c.shownSource)) << c.source;
        EXPECT_TRUE(find<QRadioButton>(c.checked)->isChecked()) << c.rotation;
    }
}

TEST_F(ImageSourcePageTest, TheChosenSourceAndAngleAreStored)
{
    struct Case {
        int sourceIndex;
        const char* button;
        std::uint32_t source;
        std::uint32_t rotation;
    };
    const Case cases[] = {
        { 0, "rotate270DegreesRadioButton", 0, 270 },
        { 1, "rotate90DegreesRadioButton", 1, 90 },
        { 0, "rotate180DegreesRadioButton", 0, 180 },
        { 1, "rotate0DegreesRadioButton", 1, 0 },
    };
    for (const Case& c : cases) {
        open(kImageSourcePosition);
        find<QComboBox>("imageSourceBox")->setCurrentIndex(c.sourceIndex);
        QRadioButton* button = find<QRadioButton>(c.button);
        // On the round mark, which a wide button keeps at its left end.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
        ASSERT_TRUE(button->isChecked()) << c.button;
        close();
        std::uint32_t value = 99;
        ASSERT_TRUE(SUCCEEDED(ReadNumber(SettingId::ReceiptSource, value)));
        EXPECT_EQ(value, c.source) << c.button;
        ASSERT_TRUE(SUCCEEDED(ReadNumber(SettingId::ReceiptRotation, value)));
        EXPECT_EQ(value, c.rotation) << c.button;
    }
}

TEST_F(ImageSourcePageTest, ASettingThatCannotBeStoredIsReported)
{
    test::RecordingPrompt prompt;
    open(kImageSourcePosition);
    // A folder where the settings database was cannot be opened, even by root.
    RegKey::CloseIdleStores();
    ASSERT_TRUE(QFile::remove(registryPath()));
    ASSERT_TRUE(QDir().mkdir(registryPath()));
    close();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to save settings"));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
}

} // namespace
} // namespace fdx

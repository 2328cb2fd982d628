/*
 * Tests the page that chooses where receipt images come from and how they are rotated, scaled and
 * compressed. Settings are either written to the store before the page opens, to see which
 * controls they select, or entered through the controls and read back after the sheet closes.
 * Numbers outside the known values have to end in a defined choice on screen. The last test makes
 * the store unusable and expects closing to report it.
 */
#include "settings/gui/tests/MainSheetTest.h"

#include "settings/SettingsStore.h"
#include "tests/fixtures/RecordingPrompt.h"

#include <QDir>
#include <QFile>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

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
    // Source 1 selects the camera; 0 and the unknown 2 both show the file entry. A rotation that
    // is not one of the four offered angles, such as 45 or 360, falls back to the button for 0
    // degrees.
    const Case cases[] = {
        { 0, 90, "File/Storage Card", "rotate90DegreesRadioButton" },
        { 1, 180, "Smartphone camera", "rotate180DegreesRadioButton" },
        { 0, 270, "File/Storage Card", "rotate270DegreesRadioButton" },
        { 1, 45, "Smartphone camera", "rotate0DegreesRadioButton" },
        { 1, 360, "Smartphone camera", "rotate0DegreesRadioButton" },
        { 2, 0, "File/Storage Card", "rotate0DegreesRadioButton" },
    };
    for (const Case& c : cases) {
        // Written before the sheet opens, since the controls are expected to show the values found
        // at that moment.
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
    // The index in the box is also the stored number. Every angle is clicked once, and 0 degrees
    // comes last, when the store holds another angle from the case before, so a click that is not
    // stored would be noticed.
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
        // Fatal, because a click that missed the button would make the stored angle meaningless.
        ASSERT_TRUE(button->isChecked()) << c.button;
        close();
        // Starts at a number that no case expects, so a read that succeeds without filling it in
        // cannot pass for a stored source.
        std::uint32_t value = 99;
        ASSERT_TRUE(SUCCEEDED(ReadNumber(SettingId::ReceiptSource, value)));
        EXPECT_EQ(value, c.source) << c.button;
        ASSERT_TRUE(SUCCEEDED(ReadNumber(SettingId::ReceiptRotation, value)));
        EXPECT_EQ(value, c.rotation) << c.button;
    }
}

TEST_F(ImageSourcePageTest, TheCameraAndReceiptRowsShowWhatIsStored)
{
    struct Case {
        const char16_t* command;
        const char16_t* folder;
        std::uint32_t quality;
        std::uint32_t scaleDown;
        int shownQuality;
        bool checked;
    };
    // The quality is replaced when it lies just outside either end of the range: 0 and 101 both
    // show 10, while 85 is kept. For scaling down, the stored 2 leaves the box unchecked, so it is
    // not enough for the number to be nonzero.
    const Case cases[] = {
        { u"", u"", 10, 0, 10, false },
        { u"cheese --wide", u"/home/me/Webcam", 85, 1, 85, true },
        // Outside 1 to 100 receipts are encoded at 10; only 1 scales down.
        { u"snapshot", u"", 0, 2, 10, false },
        { u"", u"/media/card", 101, 1, 10, true },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WriteText(SettingId::CameraCommand, QString::fromUtf16(c.command)), S_OK);
        ASSERT_EQ(WriteText(SettingId::CameraFolder, QString::fromUtf16(c.folder)), S_OK);
        ASSERT_EQ(WriteNumber(SettingId::ReceiptJpegQuality, c.quality), S_OK);
        ASSERT_EQ(WriteNumber(SettingId::ReceiptScaleDown, c.scaleDown), S_OK);
        open(kImageSourcePosition);
        // The four cases have different quality values, so the quality alone identifies the
        // failing row.
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(find<QLineEdit>("cameraCommandEdit")->text(), QString::fromUtf16(c.command));
        EXPECT_EQ(find<QLineEdit>("cameraFolderEdit")->text(), QString::fromUtf16(c.folder));
        EXPECT_EQ(find<QSpinBox>("receiptQualitySpinBox")->value(), c.shownQuality);
        EXPECT_EQ(find<QCheckBox>("scaleDownCheckBox")->isChecked(), c.checked);
    }
    EXPECT_FALSE(find<QLineEdit>("cameraFolderEdit")->placeholderText().isEmpty()) << "the folder used when empty";
}

TEST_F(ImageSourcePageTest, TheCameraAndReceiptRowsAreStoredWhenTheSheetCloses)
{
    open(kImageSourcePosition);
    // Replaces the content the way a user does: click into the field, select all with Ctrl+A and
    // type over it. It takes a plain QWidget so that it serves the line edits and the spin box
    // alike.
    auto type = [](QWidget* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    };
    type(find<QLineEdit>("cameraCommandEdit"), u"megapixels --front"_qs);
    type(find<QLineEdit>("cameraFolderEdit"), u"/home/me/Pictures/Camera"_qs);
    QSpinBox* quality = find<QSpinBox>("receiptQualitySpinBox");
    type(quality, u"250"_qs);
    // "2" and "25" are within 1 to 100, but "250" is not, so the last key is refused and 25
    // remains to be stored.
    EXPECT_EQ(quality->text(), u"25"_qs) << "the third digit would leave the range";
    QCheckBox* scaleDown = find<QCheckBox>("scaleDownCheckBox");
    // Half the height from the left edge lands on the box itself, however wide the widget is laid
    // out.
    QTest::mouseClick(scaleDown, Qt::LeftButton, {}, QPoint(scaleDown->height() / 2, scaleDown->height() / 2));
    ASSERT_TRUE(scaleDown->isChecked());
    close();

    QString text;
    ASSERT_EQ(ReadText(SettingId::CameraCommand, text), S_OK);
    EXPECT_EQ(text, u"megapixels --front"_qs);
    ASSERT_EQ(ReadText(SettingId::CameraFolder, text), S_OK);
    EXPECT_EQ(text, u"/home/me/Pictures/Camera"_qs);
    std::uint32_t value = 0;
    ASSERT_EQ(ReadNumber(SettingId::ReceiptJpegQuality, value), S_OK);
    EXPECT_EQ(value, 25u);
    ASSERT_EQ(ReadNumber(SettingId::ReceiptScaleDown, value), S_OK);
    EXPECT_EQ(value, 1u);
}

TEST_F(ImageSourcePageTest, ASettingThatCannotBeStoredIsReported)
{
    // Has to exist before the sheet closes, as that is when the error is shown.
    test::RecordingPrompt prompt;
    open(kImageSourcePosition);
    // A folder where the settings database was cannot be opened, even by root.
    RegKey::CloseIdleStores();
    ASSERT_TRUE(QFile::remove(registryPath()));
    ASSERT_TRUE(QDir().mkdir(registryPath()));
    close();
    // Closing writes several settings, yet the user is to see a single message and not one for
    // each failed write.
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to save settings"));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
}

} // namespace
} // namespace fdx

/*
 * Stores a receipt in a record file, opens the image editor on it, plays mouse input into the
 * dialog and reads the file back, so a test can compare what was shown with what was saved.
 * storeReceipt() comes first, then open() or openHeld(). The tap, drag and wait helpers work on
 * the dialog these leave in m_dialog and must not run before it exists. With openHeld() the load
 * waits on m_gate until releaseLoad(), which lets a test act while the picture is still missing.
 */
#include "images/gui/tests/ImageEditorTest.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "images/ImageCodec.h"
#include "images/JpegEncoder.h"
#include "images/gui/EditorToolbar.h"
#include "images/gui/ImageCanvas.h"
#include "platform/MallocBlock.h"

#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TestApplication.h"

#include <QPushButton>
#include <QTest>

#include <turbojpeg.h>

#include <cstdlib>

namespace fdx::test {

void ImageEditorTest::SetUpTestSuite()
{
    // Widgets cannot be built without a QApplication, so one is ensured before the first test of
    // the suite.
    EnsureTestApplication();
}

void ImageEditorTest::TearDown()
{
    // A load held by openHeld() is let go first, so that no loader is still waiting on the gate
    // when the dialog is destroyed.
    releaseLoad();
    // The dialog was built on m_parent, and a QWidget deletes its children, so it has to go before
    // the parent or it could be deleted twice.
    m_dialog.reset();
    m_parent.reset();
    TempEnvironment::TearDown();
}

QByteArray ImageEditorTest::FlatPictureJpeg()
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    EXPECT_EQ(EncodeBitmapToJpeg(picture, kPictureWidth, kPictureHeight, 95, TJSAMP_444, bytes, length), S_OK);
    const MallocBlock owned(bytes);
    // The QByteArray copies the bytes before `owned` goes out of scope.
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
}

ExpenseRecord ImageEditorTest::storeReceipt(const QByteArray& receipt)
{
    ExpenseRecord record = MakeRecord(7, QStringLiteral("Corner Cafe"));
    EXPECT_EQ(WriteRecordWithImage(
                  record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), static_cast<std::uint32_t>(receipt.size())),
        S_OK);
    return record;
}

QByteArray ImageEditorTest::fileBytes(const ExpenseId& id)
{
    QString path;
    EXPECT_EQ(RecordPathFor(id, path), S_OK);
    return ReadFileBytes(path);
}

QImage ImageEditorTest::storedPicture(const ExpenseId& id)
{
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    EXPECT_EQ(ReadJPEGFromCache(id, bytes, length), S_OK);
    const MallocBlock owned(bytes);
    QImage picture;
    EXPECT_EQ(CreateImageFromJpeg(bytes, length, picture), S_OK);
    return picture;
}

ImageEditorDialog& ImageEditorTest::open(
    const ExpenseRecord& record, ImageEditorMode mode, ImageEditorDialog::PictureLoader loader)
{
    m_dialog.reset();
    m_parent = std::make_unique<QWidget>();
    m_parent->resize(480, 800);
    m_dialog = std::make_unique<ImageEditorDialog>(mode, record, m_parent.get(), std::move(loader));
    m_dialog->show();
    m_dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    return *m_dialog;
}

ImageEditorDialog& ImageEditorTest::openHeld(const ExpenseRecord& record, ImageEditorMode mode)
{
    // A promise gives out its future once, so a second openHeld() in the same test would throw.
    // The loader captures the shared future by value and does not reach back into the fixture.
    std::shared_future<void> opened = m_gate.get_future().share();
    return open(record, mode, [opened](const ExpenseId& id, LoadedPicture& picture) {
        opened.wait();
        return LoadReceiptPicture(id, picture);
    });
}

void ImageEditorTest::releaseLoad()
{
    // Setting a promise twice throws; the flag lets a test release the load and TearDown() call
    // this again.
    if (m_gateOpen)
        return;
    m_gateOpen = true;
    m_gate.set_value();
}

void ImageEditorTest::waitForPicture()
{
    // A failed ASSERT here leaves this helper but not the calling test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialog->isLoaded() && m_dialog->canvas()->picturePaints() > 0; }, 5000));
}

void ImageEditorTest::waitForEnd()
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dialog->isVisible(); }, 5000));
}

void ImageEditorTest::tapTool(const char* objectName)
{
    auto* cell = m_dialog->toolbar()->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    ASSERT_NE(cell, nullptr) << objectName;
    QTest::mouseClick(cell, Qt::LeftButton);
}

void ImageEditorTest::tapKey(const char* objectName)
{
    auto* key = m_dialog->findChild<QPushButton*>(QString::fromLatin1(objectName));
    ASSERT_NE(key, nullptr) << objectName;
    QTest::mouseClick(key, Qt::LeftButton);
}

void ImageEditorTest::drag(QPoint from, QPoint to, int steps)
{
    QWidget* canvas = m_dialog->canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // Multiplying before dividing puts the last move exactly on `to`: from (10, 10) to (90, 50) in
    // 8 steps, the first move is at (20, 15) and the eighth at (90, 50).
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(canvas, from + (to - from) * step / steps);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

QPoint ImageEditorTest::onDisplay(double across, double down) const
{
    const EditorRect display = m_dialog->canvas()->displayRect();
    return QPoint(
        display.left + static_cast<int>(across * display.width()), display.top + static_cast<int>(down * display.height()));
}

int CountDarkPixels(const QImage& picture, int level)
{
    int count = 0;
    for (int y = 1; y < picture.height() - 1; ++y) {
        for (int x = 1; x < picture.width() - 1; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            count += qRed(pixel) <= level && qGreen(pixel) <= level && qBlue(pixel) <= level ? 1 : 0;
        }
    }
    return count;
}

bool Near(QRgb actual, QRgb expected, int tolerance)
{
    // Alpha is not compared. With a tolerance of 10, a red of 210 is near 200 and 211 is not.
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

} // namespace fdx::test

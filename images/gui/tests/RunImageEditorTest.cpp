#include "images/gui/ImageEditor.h"
#include "images/gui/tests/ImageEditorTest.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fdx::test {
namespace {

using RunImageEditorTest = ImageEditorTest;

// What the caller of the editor is told: a save, a rejection and a failure each come back
// in their own way.
TEST_F(RunImageEditorTest, TellsSaveRejectionAndFailureApart)
{
    struct Case {
        const char* what;
        QByteArray receipt;
        const char* key;
        bool failed;
        bool accepted;
    };
    const Case cases[] = {
        { "Submit", FlatPictureJpeg(), "submitKey", false, true },
        { "Cancel", FlatPictureJpeg(), "cancelKey", false, false },
        { "a receipt that does not decode", QByteArrayLiteral("no picture"), nullptr, true, false },
    };
    for (const Case& c : cases) {
        const ExpenseRecord record = storeReceipt(c.receipt);
        const QByteArray before = fileBytes(record.id);
        QWidget parent;
        parent.resize(480, 800);
        QTimer::singleShot(0, [&] {
            // A receipt that does not decode ends the editor by itself, maybe before this runs.
            if (!c.key)
                return;
            auto* dialog = qobject_cast<ImageEditorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isLoaded(); }, 5000));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(c.key)), Qt::LeftButton);
        });
        bool accepted = !c.accepted;
        const HRESULT hr = RunImageEditor(&parent, ImageEditorMode::NewPicture, record, accepted);
        EXPECT_EQ(FAILED(hr), c.failed) << c.what;
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(fileBytes(record.id) != before, c.accepted) << c.what;
    }
}

} // namespace
} // namespace fdx::test

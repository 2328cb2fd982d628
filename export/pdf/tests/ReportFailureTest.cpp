#include "export/pdf/ExportPdfReport.h"

#include "export/pdf/tests/ReportFixture.h"
#include "settings/SettingsStore.h"

#include <QDir>

namespace fdx {
namespace {

using test::FailingDevice;

// Refuses the Nth write and every one after it, as a disk that has filled up does.
class FailingOnWrite : public QIODevice {
public:
    explicit FailingOnWrite(int failing)
        : m_failing(failing)
    {
        open(QIODevice::WriteOnly);
    }
    int writes() const { return m_writes; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override { return ++m_writes >= m_failing ? -1 : length; }

private:
    int m_failing;
    int m_writes = 0;
};

class ReportFailureTest : public test::ReportFixture { };

TEST_F(ReportFailureTest, OutputThatCannotBeWrittenIsToldToTheUser)
{
    addExpenses(1);
    QDir(root()).mkdir(QStringLiteral("folder.pdf"));
    for (const QString& path :
        { root() + QStringLiteral("/missing/Expenses.PDF"), root() + QStringLiteral("/folder.pdf"), QString() }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(exportToFile(path), E_FAIL);
        EXPECT_TRUE(messageShown);
    }
    FailingDevice readOnly;
    readOnly.close();
    readOnly.open(QIODevice::ReadOnly);
    auto writer = std::make_unique<PdfWriter>();
    EXPECT_EQ(ExportPdfReport(*writer, *list, &readOnly, {}, messageShown), E_FAIL);
    EXPECT_TRUE(messageShown);
    ASSERT_EQ(prompt.shown().size(), 4);
    for (const auto& shown : prompt.shown()) {
        EXPECT_EQ(
            shown.text, QStringLiteral("Unable to generate PDF.  Is PDF viewer already open with a file with this same name?"));
        EXPECT_EQ(shown.title, QStringLiteral("Message"));
        EXPECT_EQ(shown.icon, PromptIcon::Error);
        EXPECT_FALSE(shown.question);
    }
}

// A failed export leaves the previous statement as it was and no scratch file beside it;
// the caller, not the report, tells the user.
TEST_F(ReportFailureTest, FailedExportKeepsThePreviousFile)
{
    const QString path = documentsFolder() + QStringLiteral("/Expenses.PDF");
    test::WriteFileBytes(path, "previous statement");
    const QString notJpeg = root() + QStringLiteral("/logo.jpg");
    test::WriteFileBytes(notJpeg, "this is not a picture");
    addExpenses(2);
    EXPECT_EQ(exportToFile(path, notJpeg), E_FAIL);
    EXPECT_EQ(exportToFile(path, root() + QStringLiteral("/no-logo.jpg")), HResultFromErrno(ENOENT));
    ASSERT_EQ(WriteText(SettingId::PDFBodyFont, u"Comic Sans"), S_OK);
    EXPECT_EQ(exportToFile(path), E_FAIL);
    EXPECT_FALSE(messageShown);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(test::ReadFileBytes(path), QByteArray("previous statement"));
    EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Expenses.PDF") });

    ASSERT_EQ(WriteText(SettingId::PDFBodyFont, u"Times-Roman"), S_OK);
    ASSERT_EQ(exportToFile(path), S_OK);
    EXPECT_TRUE(test::ReadFileBytes(path).startsWith("%PDF-1.1"));
}

TEST_F(ReportFailureTest, FullDeviceFailsTheExportAtEveryWrite)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    addExpenseWithReceipt(0, test::MakeJpeg(32, 32));
    rebuild();
    int failing = 1;
    for (;; ++failing) {
        FailingOnWrite device(failing);
        auto writer = std::make_unique<PdfWriter>();
        const HRESULT hr = ExportPdfReport(*writer, *list, &device, {}, messageShown);
        if (SUCCEEDED(hr))
            break;
        ASSERT_EQ(hr, E_FAIL) << "write " << failing;
        ASSERT_FALSE(messageShown);
        ASSERT_FALSE(writer->output.isOpen());
    }
    // The document is written in over a hundred pieces (each line of an object is one, and
    // each page's content another), so the loop has failed it at every one of them.
    EXPECT_GT(failing, 100);
}

// A document that runs into the object limit of the file format fails whole, keeps the
// previous file and says which limit it met below the usual failure message.
TEST_F(ReportFailureTest, ObjectLimitIsNamedToTheUser)
{
    const QString path = documentsFolder() + QStringLiteral("/Expenses.PDF");
    test::WriteFileBytes(path, "previous statement");
    addExpenses(30);
    auto writer = std::make_unique<PdfWriter>();
    // Numbered as if most of the objects a document may hold were taken already.
    writer->nextObjectNumber = kMaxPdfObjects - 4;
    EXPECT_EQ(ExportPdfReport(*writer, *list, path, {}, messageShown), E_FAIL);
    EXPECT_TRUE(messageShown);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Failed to export PDF."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(prompt.shown()[0].details.informativeText,
        QStringLiteral("A PDF document holds at most 8 388 607 objects; this report would need 8388608 (five for each "
                       "receipt page)."));
    EXPECT_EQ(test::ReadFileBytes(path), QByteArray("previous statement"));
}

} // namespace
} // namespace fdx

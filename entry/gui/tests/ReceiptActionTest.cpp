#include "entry/gui/tests/ReceiptActionTest.h"

#include "core/RecordFile.h"
#include "platform/MallocBlock.h"

#include <QTest>

namespace fdx::test {

void ReceiptActionTest::SetUp()
{
    EditorTest::SetUp();
    SetImageEditorRunner([this](QWidget*, ImageEditorMode mode, const ExpenseRecord& record, bool& accepted) {
        // Logged before `editorAction` runs, so the entry holds the receipt as it was before the
        // action could save another.
        editorRuns.append({ mode, record, StoredReceipt(record.id) });
        if (editorAction)
            editorAction(record);
        // A failing `editorResult` wins over `editorAccepts`: nothing counts as accepted then.
        accepted = SUCCEEDED(editorResult) && editorAccepts;
        return editorResult;
    });
    SetReceiptFilePicker([this](QWidget*) {
        ++pickerRuns;
        return pickedFile;
    });
}

void ReceiptActionTest::TearDown()
{
    // Both callbacks capture `this`, so they must go before the fixture does.
    SetImageEditorRunner({});
    SetReceiptFilePicker({});
    EditorTest::TearDown();
}

QByteArray ReceiptActionTest::StoredReceipt(const ExpenseId& id)
{
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    if (FAILED(ReadJPEGFromCache(id, bytes, length)))
        return {};
    // Frees the buffer on return, after QByteArray has made its own copy.
    const MallocBlock owned(bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(length));
}

bool ReceiptActionTest::waitForState(ReceiptButtonState state)
{
    return QTest::qWaitFor([&] { return m_context.receiptState == state; }, 5000);
}

void ReceiptActionTest::SaveAsTheEditorDoes(const ExpenseRecord& record, const QByteArray& picture)
{
    ExpenseRecord header = record;
    EXPECT_EQ(
        WriteRecordWithImage(header, reinterpret_cast<const std::uint8_t*>(picture.constData()), std::uint32_t(picture.size())),
        S_OK);
}

QString ReceiptActionTest::pictureFile(const QString& name, const QByteArray& bytes)
{
    const QString path = root() + QLatin1Char('/') + name;
    WriteFileBytes(path, bytes);
    return path;
}

} // namespace fdx::test

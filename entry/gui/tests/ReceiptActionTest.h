#pragma once

#include "core/ExpenseRecord.h"
#include "entry/gui/FileImport.h"
#include "entry/gui/ReceiptImageEditor.h"
#include "entry/gui/tests/EditorTest.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace fdx::test {

// The editor with the image editor and the file dialog replaced: the image editor answers
// as `editorResult` and `editorAccepts` say, after running `editorAction` on the header it
// was given; the file dialog hands over `pickedFile`.
class ReceiptActionTest : public EditorTest {
protected:
    struct EditorRun {
        ImageEditorMode mode;
        ExpenseRecord record;
        // The receipt stored while the image editor was open.
        QByteArray receipt;
    };

    void SetUp() override;
    void TearDown() override;

    // The receipt stored in the record file of `id`, empty when there is none.
    static QByteArray StoredReceipt(const ExpenseId& id);
    // Waits until the thumbnail loader has settled on ReceiptShown or ReceiptNone.
    bool waitForState(ReceiptButtonState state);
    // Saves a picture the way the image editor does: the header it was given, with the bytes.
    static void SaveAsTheEditorDoes(const ExpenseRecord& record, const QByteArray& picture);

    // The file named `name` in the test's root, holding `bytes`; its path.
    QString pictureFile(const QString& name, const QByteArray& bytes);

    HRESULT editorResult = S_OK;
    bool editorAccepts = true;
    std::function<void(const ExpenseRecord&)> editorAction;
    QList<EditorRun> editorRuns;
    QString pickedFile;
    int pickerRuns = 0;
};

} // namespace fdx::test

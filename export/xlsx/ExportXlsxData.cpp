/*
 * Builds the data workbook as a ZIP package, one part at a time. ExportXlsxData makes its checks
 * before the ZIP is created, then passes the ZipWriter to WritePackage, which has DataPartWriter
 * write a part and at once adds it under its entry name. The HRESULT of one step gates the next,
 * so the first failure skips the remaining parts and FinishZip. The entries of the receipts come
 * last, one group per expense.
 */
#include "export/xlsx/ExportXlsxData.h"

#include "core/AppPaths.h"
#include "core/RecordFile.h"
#include "export/ExportTexts.h"
#include "export/ReportOutputProbe.h"
#include "export/xlsx/DataPartWriter.h"
#include "export/xlsx/SummaryRowCount.h"
#include "export/xlsx/TempPart.h"
#include "export/zip/ZipWriter.h"
#include "images/ImageCodec.h"
#include "images/PlaceholderReceipt.h"
#include "images/ReceiptChecks.h"
#include "platform/MallocBlock.h"
#include "platform/UserPrompt.h"

// The package, in the order of its entries:
//
//   xl/
//   xl/styles.xml
//   xl/workbook.xml
//   xl/worksheets/
//   xl/worksheets/sheet1.xml              the sheet "Expenses"
//   xl/_rels/
//   xl/_rels/workbook.xml.rels
//   [Content_Types].xml
//   _rels/
//   _rels/.rels
//   xl/media/                             only with receipts and at least one expense; then
//   xl/media/image<k>.jpeg                for each expense k = 1 … n in list order
//   xl/worksheets/sheet<k+1>.xml
//   xl/worksheets/_rels/sheet<k+1>.xml.rels
//   xl/drawings/drawing<k>.xml
//   xl/drawings/_rels/drawing<k>.xml.rels

namespace fdx {

namespace {

// The names come from FolderOf and so end in a slash, which is how ZIP marks an entry as a
// directory.
HRESULT AddDirectory(ZipWriter& zip, QStringView name)
{
    return AddFileEntry(zip, {}, name, true);
}

// `written` is the result of writing the part, evaluated as an argument before the body runs; a
// failed write is passed on and adds no entry. AddTempPart receives only the entry name, no handle
// to the data, so keep each write paired with its own add.
HRESULT AddPart(ZipWriter& zip, HRESULT written, QStringView partName)
{
    return FAILED(written) ? written : AddTempPart(zip, partName);
}

// The receipt of the expense, or the placeholder picture when it has none that can be read
// and shown whole (CheckReportReceipt); only one is held at a time.
class ReceiptPicture {
public:
    explicit ReceiptPicture(const ExpenseId& id)
    {
        std::uint8_t* read = nullptr;
        if (SUCCEEDED(ReadJPEGFromCache(id, read, m_length)))
            m_read.reset(read);
        // A failed read and a failed check end in the same state, an empty m_read, which the
        // accessors take as the sign to use the placeholder.
        if (!m_read || FAILED(CheckReportReceipt(m_read.get(), m_length))) {
            m_read.reset();
            m_length = 0;
        }
    }

    // Tests m_read just as length() does, so pointer and length describe the same picture. A
    // receipt that was read belongs to m_read: use the pointer only while this object lives.
    const std::uint8_t* bytes() const
    {
        return m_read ? m_read.get() : reinterpret_cast<const std::uint8_t*>(PlaceholderReceiptJpeg().constData());
    }
    std::uint32_t length() const { return m_read ? m_length : static_cast<std::uint32_t>(PlaceholderReceiptJpeg().size()); }

private:
    MallocBlock m_read;
    std::uint32_t m_length = 0;
};

// Adds five entries for expense `k`: picture, sheet, the sheet's relationships, drawing, the
// drawing's relationships. The sheet number runs one ahead because sheet1 is "Expenses": k = 1
// gives image1.jpeg, sheet2.xml and drawing1.xml.
HRESULT AddReceipt(ZipWriter& zip, DataPartWriter& parts, const ExpenseRecord& record, std::uint32_t k)
{
    ReceiptInfo info;
    {
        // The inner block ends the picture's life once its entry is added; the steps after it need
        // only the dimensions in `info`.
        const ReceiptPicture picture(record.id);
        // Unreadable dimensions do not stop the export: `info` goes back to its initial state, so
        // no half-filled pair reaches the sheet, and the picture is still added.
        if (FAILED(GetJpegDimensions(picture.bytes(), picture.length(), info.width, info.height)))
            info = {};
        const HRESULT hr = AddMemoryEntry(zip, picture.bytes(), picture.length(), ImagePart(k));
        if (FAILED(hr))
            return hr;
    }
    HRESULT hr = AddPart(zip, parts.WriteReceiptSheet(k, info), ReceiptSheetPart(k));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteReceiptSheetRelationships(k), RelationshipsPart(ReceiptSheetPart(k)));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteReceiptDrawing(k), DrawingPart(k));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteReceiptDrawingRelationships(k), RelationshipsPart(DrawingPart(k)));
    return hr;
}

HRESULT WritePackage(ZipWriter& zip, const ExpenseList& list, const SummarySettings& settings, bool receipts, bool tabular,
    ReportProgress& progress)
{
    DataPartWriter parts(list);
    const std::uint32_t n = list.count();
    HRESULT hr = AddDirectory(zip, FolderOf(kWorkbookPart));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteStyles(), kStylesPart);
    // The workbook, its relationships and the content types are written before the receipt parts,
    // so they are given `n` and `receipts` in advance. The loop at the end must add parts to
    // match.
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteWorkbook(n, receipts), kWorkbookPart);
    if (SUCCEEDED(hr))
        hr = AddDirectory(zip, FolderOf(SummarySheetPart()));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteSummarySheet(settings, tabular, progress), SummarySheetPart());
    if (SUCCEEDED(hr))
        hr = AddDirectory(zip, FolderOf(RelationshipsPart(kWorkbookPart)));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteWorkbookRelationships(n, receipts), RelationshipsPart(kWorkbookPart));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteContentTypes(n, receipts), kContentTypesPart);
    if (SUCCEEDED(hr))
        hr = AddDirectory(zip, FolderOf(RelationshipsPart(kPackageRoot)));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteRootRelationships(), RelationshipsPart(kPackageRoot));
    // Without expenses there is no receipt group, so the xl/media/ directory entry is left out
    // too.
    if (FAILED(hr) || !receipts || n == 0)
        return hr;

    hr = AddDirectory(zip, FolderOf(ImagePart(1)));
    // Part numbers count from 1 and list entries from 0: with n = 3, k runs from 1 to 3 and reads
    // entries 0 to 2.
    for (std::uint32_t k = 1; SUCCEEDED(hr) && k <= n; ++k) {
        hr = AddReceipt(zip, parts, *list.entry(k - 1), k);
        if (SUCCEEDED(hr))
            progress.step();
    }
    return hr;
}

} // namespace

HRESULT ExportXlsxData(
    const ExpenseList& list, QStringView outputPath, bool receipts, bool tabular, bool& messageShown, Progress* progress)
{
    // Cleared first, so it is true only on the two paths below that show a message themselves.
    messageShown = false;
    if (!CanWriteReportTo(outputPath)) {
        messageShown = true;
        CurrentPrompt().showMessage(
            QString::fromUtf16(kUnableToGenerateXlsxText), QString::fromUtf16(kUnableToGenerateXlsxTitle), PromptIcon::Error);
        return E_FAIL;
    }

    SummarySettings settings;
    HRESULT hr = ReadSummarySettings(settings);
    if (FAILED(hr))
        return hr;
    QString folder;
    hr = GetExportFolder(ExportKind::DataWorkbook, folder);
    if (FAILED(hr))
        return hr;
    // A sheet past the row limit would be cut off by every reader: refused before the first
    // byte, with the limit named.
    const std::uint64_t rows = SummaryRowCount(settings, list.count(), tabular);
    // A sheet of exactly kMaxWorksheetRows rows still passes.
    if (rows > kMaxWorksheetRows) {
        messageShown = true;
        CurrentPrompt().showMessage(QString::fromUtf16(kFailedToExportXlsxText), QString::fromUtf16(kExportFailedTitle),
            PromptIcon::Error, { QString::fromUtf16(kWorksheetRowLimitText).arg(rows), {} });
        return E_FAIL;
    }

    // With receipts each expense counts twice, for its row and for its receipt sheet: 10 expenses
    // make 20 steps, or 10 without receipts.
    ReportProgress steps(progress, receipts ? 2 * list.count() : list.count());
    ZipWriter zip;
    hr = CreateZip(zip, outputPath);
    if (SUCCEEDED(hr))
        hr = WritePackage(zip, list, settings, receipts, tabular, steps);
    // Reached with success only when the whole package was added, so a partial one is not
    // finished.
    if (SUCCEEDED(hr))
        hr = FinishZip(zip);
    // Runs after success and failure alike, even when CreateZip failed, and leaves `hr` as the
    // earlier steps set it.
    ReleaseZip(zip);
    return hr;
}

} // namespace fdx

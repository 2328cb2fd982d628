/*
 * Writes the five objects of one receipt page: two for the image, then the page dictionary, the
 * content stream and its length. The image comes first because its size, learned while it is
 * written, decides its placement in the stream. The six fields follow from the top down, each
 * split into lines by SplitValue and drawn by WriteField. A failure ends the page at once and
 * leaves the objects already written for the caller to discard.
 */
#include "export/pdf/DetailPage.h"

#include "core/RecordFile.h"
#include "export/pdf/PdfImageObjects.h"
#include "export/pdf/PdfImagePlacement.h"
#include "export/pdf/PdfStandardObjects.h"
#include "export/pdf/PdfTextStyles.h"
#include "export/pdf/ReportCells.h"
#include "export/pdf/ReportFieldText.h"
#include "export/pdf/ReportLayout.h"
#include "export/pdf/TextLines.h"
#include "export/pdf/WrapText.h"
#include "platform/Trace.h"

#include <vector>

namespace fdx {

namespace {

using L = DetailLayout;

constexpr std::uint32_t kFieldCount = 6;
// A label or value cell reaches 13 points above its first text line's base.
constexpr std::uint32_t kCellRise = 13;

bool IsZeroId(const ExpenseId& id)
{
    return id == ExpenseId {};
}

// Only a failed read falls back to the substitute picture; if bytes that were read cannot be
// written as an object, the page fails. Both ways set width and height for the placement.
HRESULT WriteReceiptImage(PdfWriter& writer, const ExpenseId& id, std::uint32_t& width, std::uint32_t& height)
{
    TraceLine("Calling ReadJPEGFromCache\r");
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    if (SUCCEEDED(ReadJPEGFromCache(id, bytes, length))) {
        TraceLine("ReadJPEGFromCache passed.\r");
        TraceLine("Calling WriteObjectJPEG\r");
        const HRESULT hr = WriteReceiptObject(writer, bytes, length, width, height);
        TraceLine(SUCCEEDED(hr) ? "WriteObjectJPEG succeeded\r" : "WriteObjectJPEG failed\r");
        return hr;
    }
    TraceLine("ReadJPEGFromCache failed.\r");
    return WriteReceiptObject(writer, nullptr, 0, width, height);
}

// The lines of a value as the page shows them: each line the user typed is one, and the
// description's lines are wrapped to the value cell besides.
HRESULT SplitValue(std::uint32_t field, const QString& value, std::vector<QStringView>& lines)
{
    // The views point into the caller's value, which must outlive them; WriteFields keeps it alive
    // until WriteField is done.
    lines.clear();
    std::vector<std::uint32_t> wrapped;
    for (const QStringView typed : SplitLines(QStringView(value))) {
        if (field != static_cast<std::uint32_t>(ReportField::Description)) {
            lines.push_back(typed);
            continue;
        }
        const HRESULT hr = WrapText(typed, wrapped);
        if (FAILED(hr))
            return hr;
        qsizetype start = 0;
        for (const std::uint32_t length : wrapped) {
            // wrapped holds lengths, not positions: lengths 6 and 4 give views starting at 0 and
            // 6.
            lines.push_back(typed.mid(start, length));
            start += length;
        }
    }
    return S_OK;
}

// Draws the label cell and an empty value cell at full height first, then puts the value's lines
// on top one by one.
HRESULT WriteField(PdfWriter& writer, const ColorScheme& colors, std::uint32_t position, const QString& label,
    const std::vector<QStringView>& lines, std::uint32_t y)
{
    const bool first = position == 0;
    const bool last = position + 1 == kFieldCount;
    // Only the outer corners of the whole block are flagged: position 0 has the top ones, position
    // 5 the bottom ones, the rows between none.
    const CornerMask labelCorners = first ? kCornerTopLeft : (last ? kCornerBottomLeft : 0);
    const CornerMask valueCorners = first ? kCornerTopRight : (last ? kCornerBottomRight : 0);
    const auto lineCount = static_cast<std::uint32_t>(lines.size());
    const std::uint32_t height = L::kRowHeight * lineCount;
    // y is the base of the first text line, so the cell grows downward: its top stays at y + 13
    // and each further line lowers the bottom by kRowHeight.
    const std::uint32_t cellBottom = y + kCellRise - height;
    QByteArray block;
    if (FAILED(HeaderText(L::kLabelX, y, colors.alternateText, label, block))
        || FAILED(WriteCell(writer, colors, block, L::kLabelX - PdfLayout::kCellOffset, cellBottom, L::kLabelCellWidth, height,
            true, true, labelCorners, false))
        || FAILED(WriteCell(writer, colors, " ", L::kValueX - PdfLayout::kCellOffset, cellBottom, L::kValueCellWidth, height,
            true, false, valueCorners, false)))
        return E_FAIL;
    for (std::uint32_t j = 0; j < lineCount; ++j) {
        QStringView line = lines[j];
        // A wrapped line starts with the blank it was broken at.
        if (line.startsWith(QLatin1Char(' ')))
            line = line.mid(1);
        // With several lines the outer frame above is the only one drawn.
        if (FAILED(BodyText(L::kValueX, y - L::kRowHeight * j, colors.mainText, line, block))
            || FAILED(WriteTextCell(
                writer, colors, block, L::kValueX, y, L::kValueCellWidth, lineCount == 1, false, valueCorners, true)))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT WriteFields(PdfWriter& writer, const PdfReportState& report, const ExpenseRecord& record)
{
    std::uint32_t y = L::kFirstRowY;
    std::vector<QStringView> lines;
    for (std::uint32_t position = 0; position < kFieldCount; ++position) {
        // position is the row on the page; the stored column order says which field stands there.
        const std::uint32_t field = report.columnOrder.column[position];
        const QString value = ReportFieldText(record, field);
        if (FAILED(SplitValue(field, value, lines))
            || FAILED(WriteField(
                writer, report.colorScheme, position, ReportFieldLabel(field, report.field1Name, report.field2Name), lines, y)))
            return E_FAIL;
        y -= L::kRowHeight;
    }
    return S_OK;
}

} // namespace

HRESULT WriteDetailPage(
    PdfWriter& writer, const PdfReportState& report, const ExpenseRecord& record, std::uint32_t index, std::uint32_t pageObject)
{
    // Checked before anything is written, so a record with a zero id adds no object.
    if (IsZeroId(record.id))
        return E_FAIL;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The order fixes the numbers: with pageObject 20, the image takes 18 and 19, the page 20, the
    // content stream 21 and its length 22.
    if (FAILED(WriteReceiptImage(writer, record.id, width, height))
        || FAILED(WriteDetailPageObject(writer, report.pagesObject, report.resourcesObject, pageObject))
        || FAILED(BeginContentStream(writer)))
        return E_FAIL;
    QByteArray snippet;
    if (FAILED(ReceiptPlacement(index + 1, width, height, snippet)) || FAILED(WritePdfText(writer, snippet))
        || FAILED(WriteFields(writer, report, record)))
        return E_FAIL;
    return EndContentStream(writer);
}

} // namespace fdx

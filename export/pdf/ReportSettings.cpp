/*
 * Gathers the settings for one export: the detail page switch, the fonts, the title and the
 * information rows. ReadReportSettings stops at the first failed read, which can leave the
 * structure partly filled, so its contents count only on success. The rows come from a fixed table
 * and share one allowance of lines, which TakeLines uses up.
 */
#include "export/pdf/ReportSettings.h"

#include "export/pdf/ReportLayout.h"
#include "export/pdf/TextLines.h"
#include "settings/SettingsStore.h"

namespace fdx {

namespace {

struct InfoRowSource {
    const char16_t* label;
    SettingId show;
    SettingId value;
};

// The order here is the order on the page, and it also decides which rows get lines first when
// room runs short.
constexpr InfoRowSource kInfoRows[] = {
    { u"Company:", SettingId::PDFSummaryShowCompanyName, SettingId::CompanyName },
    { u"Name:", SettingId::PDFSummaryShowName, SettingId::Name },
    { u"Employee ID:", SettingId::PDFSummaryShowEmployeeID, SettingId::EmployeeID },
    { u"Email:", SettingId::PDFSummaryShowEmailAddress, SettingId::Email },
    { u"Address:", SettingId::PDFSummaryShowAddress, SettingId::CompanyAddress },
    { u"Phone:", SettingId::PDFSummaryShowPhone, SettingId::Phone },
};

// The value's lines while the block has room for them; false when it has none left.
bool TakeLines(const QByteArray& value, std::uint32_t& room, std::vector<QByteArray>& lines)
{
    for (const QByteArrayView line : SplitLines(value)) {
        if (room == 0)
            break;
        // The view owns no bytes, and the value it was split from ends with its row, so the line
        // is copied.
        lines.push_back(line.toByteArray());
        --room;
    }
    return !lines.empty();
}

HRESULT ReadFont(SettingId id, std::uint32_t& font)
{
    int index = 0;
    const HRESULT hr = ReadFontIndex(id, index);
    if (FAILED(hr))
        return hr;
    font = static_cast<std::uint32_t>(index);
    return S_OK;
}

} // namespace

HRESULT ReadReportSettings(ReportSettings& settings)
{
    std::uint32_t detailPages = 0;
    HRESULT hr = ReadNumber(SettingId::PDFDetailPages, detailPages);
    if (FAILED(hr))
        return hr;
    settings.detailPages = detailPages != 0;
    if (FAILED(hr = ReadFont(SettingId::PDFBodyFont, settings.bodyFont))
        || FAILED(hr = ReadFont(SettingId::PDFHeaderFont, settings.headerFont))
        || FAILED(hr = ReadText(SettingId::ReportTitle, settings.title)))
        return hr;
    settings.infoRows.clear();
    // One allowance of 6 + 22 = 28 lines for all rows: if the first takes 27, the second gets one
    // line and later ones are dropped, label included.
    std::uint32_t room = PdfLayout::kMaxInfoLines;
    for (const InfoRowSource& source : kInfoRows) {
        std::uint32_t show = 0;
        if (FAILED(hr = ReadNumber(source.show, show)))
            return hr;
        // A hidden row's value is not read, so a failure there can't stop the export.
        if (show == 0)
            continue;
        QByteArray value;
        if (FAILED(hr = ReadText(source.value, value)))
            return hr;
        InfoRow row { QString::fromUtf16(source.label), {} };
        if (TakeLines(value, room, row.lines))
            settings.infoRows.push_back(std::move(row));
    }
    return S_OK;
}

std::uint32_t InfoLineCount(const std::vector<InfoRow>& rows)
{
    std::uint32_t lines = 0;
    for (const InfoRow& row : rows)
        lines += static_cast<std::uint32_t>(row.lines.size());
    return lines;
}

} // namespace fdx

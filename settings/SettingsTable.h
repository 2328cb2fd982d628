#pragma once

#include <array>
#include <cstdint>

namespace fdx {

// Every setting of the program, in the order of its table.
enum class SettingId : int {
    ReportTitle,
    CompanyName,
    CompanyAddress,
    Phone,
    EmployeeID,
    Name,
    Email,
    PDFDetailPages,
    LogoFilename,
    PDFOutputFilename,
    PDFBodyFont,
    PDFHeaderFont,
    XLSXExportChartPathAndFilename,
    XLSXExportDataPathAndFilename,
    PDFColorScheme,
    ExpenseFieldOrder,
    ExpenseFieldWidths,
    ExpenseField1Name,
    ExpenseField2Name,
    ExpenseFieldPivot,
    EmailAccount,
    EmailDestAddress,
    EmailSubject,
    EmailBody,
    RecentForeignCurrency,
    ReceiptRotation,
    ReceiptSource,
    XLSXSummaryShowName,
    XLSXSummaryShowCompanyName,
    XLSXSummaryShowAddress,
    XLSXSummaryShowEmailAddress,
    XLSXSummaryShowEmployeeID,
    XLSXSummaryShowPhone,
    XLSXSummaryTabular,
    XLSXSummaryShowReceipts,
    PDFSummaryShowName,
    PDFSummaryShowCompanyName,
    PDFSummaryShowAddress,
    PDFSummaryShowEmailAddress,
    PDFSummaryShowEmployeeID,
    PDFSummaryShowPhone,
    FilterCriteriaDefault,
    SortCriteriaDefault,
    SortCriteriaAscending,
    CamInfoShown,
    CameraCommand,
    CameraFolder,
    ReceiptJpegQuality,
    ReceiptScaleDown,
    ContactsFolder,
    CalendarFolder,
    Count
};

enum class SettingKind { Text, Number, Block };

// How a text setting gets its value when none is stored.
enum class TextDefault {
    Fixed, // the default text
    InDocuments, // the documents folder followed by "/" and the default text
    None, // no default: reading fails
};

struct SettingInfo {
    const char16_t* name;
    SettingKind kind;
    TextDefault textDefault;
    const char16_t* defaultText;
    std::uint32_t defaultNumber;
};

const SettingInfo& InfoFor(SettingId id);

// The report colours, seven colours 0x00BBGGRR (red in the low byte).
struct ColorScheme {
    std::uint32_t mainLine;
    std::uint32_t alternateLine;
    std::uint32_t titleText;
    std::uint32_t mainText;
    std::uint32_t alternateText;
    std::uint32_t mainFill;
    std::uint32_t alternateFill;
};
static_assert(sizeof(ColorScheme) == 28);

// Report column order (ReportField by position) or widths (percent by position, 0 hides).
struct FieldLayout {
    std::uint32_t column[6];
};
static_assert(sizeof(FieldLayout) == 24);

enum class ReportField : std::uint32_t { Date = 0, Amount = 1, Vendor = 2, Field1 = 3, Field2 = 4, Description = 5 };

inline constexpr ColorScheme kDefaultColorScheme
    = { 0x00000000, 0x00000000, 0x007A3609, 0x007A3609, 0x00E6E6E6, 0x00FFFFFF, 0x007A3609 };
inline constexpr FieldLayout kDefaultFieldOrder = { { 0, 1, 2, 3, 4, 5 } };
inline constexpr FieldLayout kDefaultFieldWidths = { { 14, 10, 38, 14, 24, 0 } };

inline constexpr std::array<const char16_t*, 12> kStandardPdfFonts = {
    u"Helvetica",
    u"Helvetica-Bold",
    u"Helvetica-Oblique",
    u"Helvetica-BoldOblique",
    u"Times-Roman",
    u"Times-Bold",
    u"Times-Italic",
    u"Times-BoldItalic",
    u"Courier",
    u"Courier-Bold",
    u"Courier-Oblique",
    u"Courier-BoldOblique",
};

} // namespace fdx

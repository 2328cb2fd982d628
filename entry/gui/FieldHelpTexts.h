/*
 * Holds the fixed wording of the field help as zero-terminated UTF-16 literals, the form
 * QString::fromUtf16 reads without a length.
 */
#pragma once

namespace fdx {

// What a tap beside a field explains, as HTML for the help balloon.
inline constexpr char16_t kFieldOneHelp[]
    = u"<html>The field you clicked is user defined <body><b>field 1</b>.  You may use this field as a way to track "
      u"expense categories, types, or other information.</body></html>";
// Differs from the field 1 text only in the number, so a change of wording belongs in both.
inline constexpr char16_t kFieldTwoHelp[]
    = u"<html>The field you clicked is user defined <body><b>field 2</b>.  You may use this field as a way to track "
      u"expense categories, types, or other information.</body></html>";
inline constexpr char16_t kVendorHelp[]
    = u"<html><body>The field you clicked is the <b>vendor</b> or <b>merchant</b> field.</body></html>";
inline constexpr char16_t kDescriptionHelp[]
    = u"<html><body>The field you clicked is the <b>description</b> field, a freeform text field.</body></html>";
inline constexpr char16_t kDateHelp[]
    = u"<html><body>The field you clicked is the <b>date</b> field, to track the date on which this expense "
      u"occurred.</body></html>";

inline constexpr char16_t kFieldHelpTitle[] = u"Info";
inline constexpr char16_t kDismissKeyText[] = u"Dismiss";

} // namespace fdx

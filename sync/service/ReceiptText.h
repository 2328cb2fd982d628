#pragma once

#include <string>
#include <vector>

namespace fdx {

// The fields read from the lines of a receipt's text, top to bottom, as the recogniser gave
// them (UTF-8). Each finder returns empty / false when the lines do not hold its field.

// The first line of real words at the top, past addresses, phone numbers and dates.
std::string FindVendor(const std::vector<std::string>& lines);

// The first date in a form receipts print: 03/15/2009, 3-15-09, 15.03.2009, 2009-03-15,
// Mar 15 2009, March 15, 2009, 15 MAR 2009. A slashed date whose first number cannot be a
// month is read day first.
bool FindDate(const std::vector<std::string>& lines, int& month, int& day, int& year);

// The total: the amounts ranked by the word on their line (total, amount due, balance and
// their abbreviations above a card payment; tip, cash and change lines never count), where
// they stand (below the subtotal), and whether they are the subtotal plus the tax; the
// subtotal plus the tax when no line names a total, the largest amount as the last resort.
// What a total found rests on, weakest first.
enum class TotalEvidence { None, LargestAmount, SubtotalPlusTax, Keyword, Confirmed };

// As "27.73"; `evidence`, when given, tells what it rests on: Confirmed is a keyword line
// that equals the subtotal plus the tax.
std::string FindTotal(const std::vector<std::string>& lines, TotalEvidence* evidence = nullptr);

// The text split into lines, each trimmed, with runs of blanks made one; empty lines dropped.
std::vector<std::string> SplitReceiptLines(const std::string& text);

} // namespace fdx

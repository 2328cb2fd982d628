/*
 * Cuts the recogniser's text into tidy lines, so that the field finders meet single spaces only
 * and no empty lines.
 */
#include "sync/service/ReceiptText.h"

#include <sstream>

namespace fdx {

std::vector<std::string> SplitReceiptLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        std::string tidy;
        for (const char c : line) {
            const bool blank = c == ' ' || c == '\t' || c == '\r';
            // A blank is dropped at the start of a line or after another blank, so "TOTAL \t
            // 27.73\r" ends up as "TOTAL 27.73".
            if (blank && (tidy.empty() || tidy.back() == ' '))
                continue;
            tidy += blank ? ' ' : c;
        }
        while (!tidy.empty() && tidy.back() == ' ')
            tidy.pop_back();
        if (!tidy.empty())
            lines.push_back(std::move(tidy));
    }
    return lines;
}

} // namespace fdx

/*
 * Cuts text at its line breaks, with one template for bytes and UTF-16. The pieces are views that
 * own nothing, so the text must outlive them. JoinLines copies them into a new string.
 */
#include "export/pdf/TextLines.h"

namespace fdx {

namespace {

template <typename View>
std::vector<View> SplitLinesOf(View text)
{
    std::vector<View> lines;
    qsizetype start = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const auto c = text[at];
        if (c != u'\r' && c != u'\n') {
            ++at;
            continue;
        }
        lines.push_back(text.sliced(start, at - start));
        // CR LF is skipped as one break; taken singly, it would add an empty line.
        at += c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
        start = at;
    }
    if (start < text.size() || lines.empty())
        lines.push_back(text.sliced(start));
    return lines;
}

} // namespace

std::vector<QByteArrayView> SplitLines(QByteArrayView text)
{
    return SplitLinesOf(text);
}

std::vector<QStringView> SplitLines(QStringView text)
{
    return SplitLinesOf(text);
}

QString JoinLines(QStringView text)
{
    const std::vector<QStringView> lines = SplitLines(text);
    QString joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined.append(QLatin1Char(' '));
        joined.append(lines[i]);
    }
    return joined;
}

} // namespace fdx

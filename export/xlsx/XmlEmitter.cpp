/*
 * Turns tags and texts into UTF-16 and passes them through one buffer to the output file. Markup
 * goes to Put as it is, texts and attribute values by way of PutEscaped; WriteUnits then writes
 * the units and extends the CRC. Declaration has to come first and Finish last, since the result
 * and the CRC are complete only after the buffer is written. Nesting is not checked, so callers
 * must balance their tags.
 */
#include "export/xlsx/XmlEmitter.h"

#include "export/zip/ZipWriter.h"

#include <algorithm>
#include <bit>

namespace fdx {

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
static_assert(std::endian::native == std::endian::little, "parts are written as the text lies in memory");
constexpr char16_t kDeclarationStart[] = u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"";

// The Char production of XML 1.0; surrogate pairs are handled before this is asked.
bool IsXmlCharacter(char16_t unit)
{
    if (unit < 0x20)
        return unit == 0x09 || unit == 0x0A || unit == 0x0D;
    return unit != 0xFFFE && unit != 0xFFFF && !QChar::isSurrogate(unit);
}

} // namespace

XmlEmitter::XmlEmitter(OutputFile& output)
    : m_output(output)
{
}

void XmlEmitter::Declaration(XmlDeclaration form)
{
    Put(&kByteOrderMark, 1);
    PutMarkup(kDeclarationStart);
    PutMarkup(form == XmlDeclaration::Plain ? QStringView(u"?>") : QStringView(u" ?>"));
}

void XmlEmitter::StartTag(QStringView name, XmlAttributes attributes)
{
    PutTagOpening(name, attributes);
    PutMarkup(u">");
}

void XmlEmitter::EndTag(QStringView name)
{
    PutMarkup(u"</");
    PutMarkup(name);
    PutMarkup(u">");
}

void XmlEmitter::EmptyElement(QStringView name, XmlAttributes attributes, EmptyClose close)
{
    PutTagOpening(name, attributes);
    PutMarkup(close == EmptyClose::BlankSlash ? QStringView(u" />") : QStringView(u"/>"));
}

void XmlEmitter::Text(QStringView text)
{
    PutEscaped(text);
}

void XmlEmitter::TextElement(QStringView name, QStringView text)
{
    StartTag(name);
    Text(text);
    EndTag(name);
}

HRESULT XmlEmitter::Finish()
{
    WriteBuffer();
    return m_result;
}

// The text goes out as little-endian UTF-16, which is how it lies in memory here.
void XmlEmitter::WriteUnits(const char16_t* units, std::size_t count)
{
    if (FAILED(m_result) || count == 0)
        return;
    // The CRC grows only after a successful write and covers bytes, two per unit.
    if (FAILED(m_output.WriteWideText(QStringView(units, static_cast<qsizetype>(count)))))
        m_result = E_FAIL;
    else
        m_crc = Crc32(m_crc, units, count * sizeof(char16_t));
}

void XmlEmitter::WriteBuffer()
{
    WriteUnits(m_buffer, m_used);
    // Reset even after a failure, so later calls still find room in the buffer.
    m_used = 0;
}

void XmlEmitter::Put(const char16_t* units, std::size_t count)
{
    // m_used never exceeds the buffer size, so the subtraction cannot wrap. With 8000 units used,
    // 300 more do not fit in the remaining 192: the buffer is written and they start a new one.
    // Writing it first also keeps the order when a longer piece bypasses the buffer.
    if (count > kBufferUnits - m_used) {
        WriteBuffer();
        if (count > kBufferUnits) {
            WriteUnits(units, count);
            return;
        }
    }
    std::copy_n(units, count, m_buffer + m_used);
    m_used += count;
}

void XmlEmitter::PutTagOpening(QStringView name, XmlAttributes attributes)
{
    PutMarkup(u"<");
    PutMarkup(name);
    for (const XmlAttribute& attribute : attributes) {
        PutMarkup(u" ");
        if (attribute.name.isEmpty())
            continue;
        PutMarkup(attribute.name);
        PutMarkup(u"=\"");
        PutEscaped(attribute.value);
        PutMarkup(u"\"");
    }
}

// Nothing is escaped here, so names must already be valid XML.
void XmlEmitter::PutMarkup(QStringView markup)
{
    Put(markup.utf16(), static_cast<std::size_t>(markup.size()));
}

void XmlEmitter::PutEscaped(QStringView text)
{
    // Runs of units that need nothing done go in whole; a unit is looked at alone only where
    // it is escaped, left out or a surrogate.
    qsizetype run = 0;
    // For a&b, the run "a" goes out at the ampersand, then the entity, and "b" with the last
    // flush.
    const auto flushRun = [&](qsizetype end) {
        if (end > run)
            Put(text.utf16() + run, static_cast<std::size_t>(end - run));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool plain
            = unit >= 0x20 && unit < 0xD800 && unit != u'&' && unit != u'<' && unit != u'>' && unit != u'"' && unit != u'\'';
        if (plain)
            continue;
        flushRun(i);
        run = i + 1;
        // A valid pair is kept whole. A surrogate without its partner, also at the end of the
        // text, falls through and is dropped.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            Put(text.utf16() + i, 2);
            ++i;
            run = i + 1;
            continue;
        }
        if (!IsXmlCharacter(unit))
            continue;
        switch (unit) {
        case u'&':
            PutMarkup(u"&amp;");
            break;
        case u'<':
            PutMarkup(u"&lt;");
            break;
        case u'>':
            PutMarkup(u"&gt;");
            break;
        case u'"':
            PutMarkup(u"&quot;");
            break;
        case u'\'':
            PutMarkup(u"&apos;");
            break;
        // Tab, line feed, carriage return and the permitted units from 0xE000 up arrive here and
        // go out unchanged.
        default:
            Put(&unit, 1);
            break;
        }
    }
    flushRun(text.size());
}

} // namespace fdx

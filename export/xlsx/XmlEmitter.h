#pragma once

#include "export/OutputFile.h"
#include "platform/HResult.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace fdx {

// One attribute of a tag. An attribute without a name stands for one more blank inside the
// tag, where a part's layout has two blanks in a row.
struct XmlAttribute {
    QStringView name;
    QStringView value;
};
using XmlAttributes = std::initializer_list<XmlAttribute>;

enum class XmlDeclaration {
    Plain, // ...standalone="yes"?>
    BlankBeforeEnd, // ...standalone="yes" ?>, the form of drawings and receipt sheets
};

enum class EmptyClose {
    BlankSlash, // <name ... />
    Slash, // <name .../>
};

// Writes one package part as UTF-16 little-endian text with a byte-order mark, every string
// straight after the previous one, with no line breaks. Texts and attribute values are
// escaped as XML 1.0 prescribes, and characters XML 1.0 cannot hold are left out. The first
// failing write is kept; later calls write nothing and Finish reports it.
class XmlEmitter {
public:
    explicit XmlEmitter(OutputFile& output);

    XmlEmitter(const XmlEmitter&) = delete;
    XmlEmitter& operator=(const XmlEmitter&) = delete;

    void Declaration(XmlDeclaration form);
    void StartTag(QStringView name, XmlAttributes attributes = {});
    void EndTag(QStringView name);
    void EmptyElement(QStringView name, XmlAttributes attributes = {}, EmptyClose close = EmptyClose::BlankSlash);
    void Text(QStringView text);
    // StartTag, Text, EndTag.
    void TextElement(QStringView name, QStringView text);

    // Writes what is still buffered; the result of the first failure, or S_OK.
    [[nodiscard]] HRESULT Finish();
    // The CRC-32 of every byte written so far, computed as the bytes go out.
    std::uint32_t crc32() const { return m_crc; }

private:
    // Parts are written in pieces of this many code units, not one write per string; a piece
    // longer than the room left goes out on its own.
    static constexpr std::size_t kBufferUnits = 8192;

    void PutMarkup(QStringView markup);
    void PutEscaped(QStringView text);
    void PutTagOpening(QStringView name, XmlAttributes attributes);
    void Put(const char16_t* units, std::size_t count);
    void WriteUnits(const char16_t* units, std::size_t count);
    void WriteBuffer();

    OutputFile& m_output;
    char16_t m_buffer[kBufferUnits];
    std::size_t m_used = 0;
    HRESULT m_result = S_OK;
    std::uint32_t m_crc = 0;
};

} // namespace fdx

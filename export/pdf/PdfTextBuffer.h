#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace fdx {

// A piece of page content assembled in place: texts copied and numbers printed with
// std::to_chars, which prints integers the same in every locale and without the format
// parsing of printf. A piece that does not fit its capacity is marked as failed rather than
// cut, like a text that does not fit its formatting buffer.
template <std::size_t Capacity>
class PdfTextBuffer {
public:
    void append(std::string_view text)
    {
        if (text.size() > Capacity - m_size) {
            m_failed = true;
            return;
        }
        std::memcpy(m_bytes + m_size, text.data(), text.size());
        m_size += text.size();
    }
    void append(char c) { append(std::string_view(&c, 1)); }
    void appendNumber(std::uint64_t value)
    {
        const auto [end, error] = std::to_chars(m_bytes + m_size, m_bytes + Capacity, value);
        if (error != std::errc()) {
            m_failed = true;
            return;
        }
        m_size = static_cast<std::size_t>(end - m_bytes);
    }
    // Two numbers and an operator, the shape of most path lines: "x y l\r\n".
    void appendPoint(std::uint32_t x, std::uint32_t y, std::string_view op)
    {
        appendNumber(x);
        append(' ');
        appendNumber(y);
        append(op);
    }

    bool failed() const { return m_failed; }
    const char* data() const { return m_bytes; }
    std::size_t size() const { return m_size; }

private:
    char m_bytes[Capacity];
    std::size_t m_size = 0;
    bool m_failed = false;
};

} // namespace fdx

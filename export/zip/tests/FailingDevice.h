#pragma once

#include <QByteArray>
#include <QIODevice>

#include <limits>

namespace fdx::test {

// A sink that keeps what it is given and refuses every write once `limit` bytes have
// arrived, as a full disk does; the write that crosses the limit is refused whole.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 limit = std::numeric_limits<qint64>::max())
        : m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

    const QByteArray& bytes() const { return m_bytes; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_bytes.size() + length > m_limit)
            return -1;
        m_bytes.append(data, length);
        return length;
    }

private:
    qint64 m_limit;
    QByteArray m_bytes;
};

} // namespace fdx::test

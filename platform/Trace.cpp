/*
 * Composes diagnostic lines and sends them to a logging category. The line functions only build
 * text, so their exact form can be checked without logging; LogMemoryState and LogTick add the
 * measuring and remember the previous reading under a shared lock. The allocation pair wraps
 * malloc and free and traces only while the category is enabled.
 */
#include "platform/Trace.h"

#include <QElapsedTimer>
#include <QFile>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

Q_LOGGING_CATEGORY(lcTrace, "fendrix.trace", QtWarningMsg)

namespace fdx {

namespace {

// Guards both previous readings below.
std::mutex g_stateLock;
std::uint64_t g_previousAvailable = 0;
std::uint64_t g_previousTick = 0;

QByteArray Compose(const char* format, ...) __attribute__((format(printf, 1, 2)));

QByteArray Compose(const char* format, ...)
{
    char line[160];
    va_list args;
    va_start(args, format);
    // Cuts a longer line to 159 characters and still ends it with a zero.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return QByteArray(line);
}

std::uint64_t AvailableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        // Drops the 13 characters of the label, takes the first word and turns kB into bytes:
        // "2048 kB" gives 2097152. A value that does not parse counts as 0.
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

// Milliseconds of a monotonic clock, so that the tick lines never run backwards.
std::uint64_t Milliseconds()
{
    // The clock starts at the first call, so the first tick is close to 0.
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<std::uint64_t>(clock.elapsed());
}

} // namespace

QByteArray AllocTraceLine(const void* address, std::size_t size)
{
    if (!address)
        return Compose("ALLOC_ACTION, 0x%08x, %zu bytes, fdx_malloc FAILED\r\n", 0u, size);
    return Compose("ALLOC_ACTION, 0x%08" PRIxPTR ", %zu bytes, fdx_malloc\r\n", reinterpret_cast<std::uintptr_t>(address), size);
}

QByteArray FreeTraceLine(const void* address)
{
    return Compose("ALLOC_ACTION, 0x%08" PRIxPTR ", fdx_free\r\n", reinterpret_cast<std::uintptr_t>(address));
}

QByteArray MemoryStateLines(std::uint64_t available, std::uint64_t previous)
{
    // Signed, because memory can shrink as well as grow.
    const auto diff = static_cast<long long>(available) - static_cast<long long>(previous);
    // A change of exactly 5000 either way still gives no lines; 5001 does.
    if (diff <= 5000 && diff >= -5000)
        return {};
    return Compose("VIRTUAL MEM (Available): %" PRIu64 "\r\n", available) + Compose("VIRTUAL MEM (Diff): %01lld\r\n", diff);
}

QByteArray TickLine(std::uint64_t elapsedMilliseconds)
{
    return Compose("Tick: %" PRIu64 "\r\n", elapsedMilliseconds);
}

QByteArray DeviceContextStatusLines(std::uintptr_t receiptBitmap, std::uintptr_t receiptContext)
{
    return QByteArray("Device Context Status\r") + "==================================\r"
        + Compose("hBmpReceiptOrig:       0x%08" PRIxPTR "\r", receiptBitmap)
        + Compose("hdcReceipt:            0x%08" PRIxPTR "\r", receiptContext);
}

QByteArray CreateDibSectionLine(std::uintptr_t bitmap, std::uintptr_t context)
{
    return Compose("0x%08" PRIxPTR " = CreateDIBSection(0x%08" PRIxPTR ",...)\r", bitmap, context);
}

QByteArray CreateFontLine(std::uintptr_t font)
{
    return Compose("0x%08" PRIxPTR " = CreateFontIndirect()\r", font);
}

QByteArray DeleteContextLine(bool succeeded, std::uintptr_t context)
{
    return Compose("%c = DeleteDC(0x%08" PRIxPTR ")\r", succeeded ? 'T' : 'F', context);
}

void TraceLine(const QByteArray& line)
{
    // Empty means nothing to report, as from MemoryStateLines. The line's own ending is trimmed,
    // since the logger ends each message itself.
    if (!line.isEmpty())
        qCDebug(lcTrace).noquote() << line.trimmed();
}

void LogMemoryState()
{
    // Avoids reading the system file while nobody listens; the previous reading then stays as it
    // was.
    if (!lcTrace().isDebugEnabled())
        return;
    const std::uint64_t available = AvailableMemory();
    QByteArray lines;
    {
        const std::lock_guard lock(g_stateLock);
        lines = MemoryStateLines(available, g_previousAvailable);
        // Stored even when no line was written, so a slow drift of 4000 bytes per call stays
        // silent.
        g_previousAvailable = available;
    }
    TraceLine(lines);
}

void LogTick()
{
    const std::uint64_t now = Milliseconds();
    QByteArray line;
    {
        const std::lock_guard lock(g_stateLock);
        line = TickLine(now - g_previousTick);
        g_previousTick = now;
    }
    TraceLine(line);
}

} // namespace fdx

void* fdx_malloc(std::size_t size)
{
    void* memory = std::malloc(size);
    if (lcTrace().isDebugEnabled())
        fdx::TraceLine(fdx::AllocTraceLine(memory, size));
    return memory;
}

void fdx_free(void* memory)
{
    // Traced before the release, because a pointer's value may not be used after free.
    if (lcTrace().isDebugEnabled())
        fdx::TraceLine(fdx::FreeTraceLine(memory));
    std::free(memory);
}

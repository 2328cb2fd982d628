#pragma once

#include <QByteArray>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

// Diagnostic traces of allocations, memory and timing. They go to the logging category
// "fendrix.trace", off unless enabled (QT_LOGGING_RULES="fendrix.trace.debug=true"), and
// carry no behaviour.
Q_DECLARE_LOGGING_CATEGORY(lcTrace)

// The allocation pair of receipt and report buffers: plain malloc and free, each traced.
void* fdx_malloc(std::size_t size);
void fdx_free(void* memory);

namespace fdx {

// Writes the memory lines when the available memory moved by more than 5000 bytes since
// the previous call (the first call compares with 0).
void LogMemoryState();
// Writes the milliseconds since the previous tick (the first since 0).
void LogTick();

// The trace lines, composed exactly as written.
QByteArray AllocTraceLine(const void* address, std::size_t size);
QByteArray FreeTraceLine(const void* address);
QByteArray MemoryStateLines(std::uint64_t available, std::uint64_t previous);
QByteArray TickLine(std::uint64_t elapsedMilliseconds);
QByteArray DeviceContextStatusLines(std::uintptr_t receiptBitmap, std::uintptr_t receiptContext);
QByteArray CreateDibSectionLine(std::uintptr_t bitmap, std::uintptr_t context);
QByteArray CreateFontLine(std::uintptr_t font);
QByteArray DeleteContextLine(bool succeeded, std::uintptr_t context);

// Writes one composed line to the trace category.
void TraceLine(const QByteArray& line);

} // namespace fdx

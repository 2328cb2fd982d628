/*
 * Pins the exact bytes of the trace lines, the threshold for memory reports, and a basic round
 * trip through the allocator. Line endings are part of the expected text: allocation, tick and
 * memory lines end in CR LF, the drawing lines in CR alone.
 */
#include "platform/Trace.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(Trace, LinesAreComposedAsWritten)
{
    // Pointers and handles are padded to eight lowercase hexadecimal digits, so 0x1A2B reads
    // 0x00001a2b.
    EXPECT_EQ(
        AllocTraceLine(reinterpret_cast<void*>(0x1A2B), 872), QByteArray("ALLOC_ACTION, 0x00001a2b, 872 bytes, fdx_malloc\r\n"));
    // A null pointer is what marks the allocation as failed.
    EXPECT_EQ(AllocTraceLine(nullptr, 10), QByteArray("ALLOC_ACTION, 0x00000000, 10 bytes, fdx_malloc FAILED\r\n"));
    EXPECT_EQ(FreeTraceLine(reinterpret_cast<void*>(0xFF)), QByteArray("ALLOC_ACTION, 0x000000ff, fdx_free\r\n"));
    EXPECT_EQ(TickLine(15), QByteArray("Tick: 15\r\n"));
    EXPECT_EQ(CreateFontLine(0x10), QByteArray("0x00000010 = CreateFontIndirect()\r"));
    EXPECT_EQ(CreateDibSectionLine(1, 2), QByteArray("0x00000001 = CreateDIBSection(0x00000002,...)\r"));
    EXPECT_EQ(DeleteContextLine(true, 3), QByteArray("T = DeleteDC(0x00000003)\r"));
    EXPECT_EQ(DeleteContextLine(false, 3), QByteArray("F = DeleteDC(0x00000003)\r"));
    EXPECT_EQ(DeviceContextStatusLines(4, 5),
        QByteArray("Device Context Status\r==================================\r"
                   "hBmpReceiptOrig:       0x00000004\r"
                   "hdcReceipt:            0x00000005\r"));
}

TEST(Trace, MemoryLinesOnlyForChangesAboveFiveThousandBytes)
{
    // The difference is the first argument minus the second. Exactly 5000 either way stays silent,
    // while 5001 is reported.
    EXPECT_EQ(MemoryStateLines(105000, 100000), QByteArray());
    EXPECT_EQ(MemoryStateLines(95000, 100000), QByteArray());
    EXPECT_EQ(MemoryStateLines(105001, 100000), QByteArray("VIRTUAL MEM (Available): 105001\r\nVIRTUAL MEM (Diff): 5001\r\n"));
    EXPECT_EQ(MemoryStateLines(90000, 100000), QByteArray("VIRTUAL MEM (Available): 90000\r\nVIRTUAL MEM (Diff): -10000\r\n"));
}

TEST(Trace, TheAllocatorHandsOutUsableMemory)
{
    auto* bytes = static_cast<unsigned char*>(fdx_malloc(64));
    ASSERT_NE(bytes, nullptr);
    // Index 63 is the last byte of the 64 requested.
    bytes[63] = 1;
    fdx_free(bytes);
}

} // namespace
} // namespace fdx

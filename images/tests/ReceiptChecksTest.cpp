/*
 * Checks the gates a receipt passes before use and the two settings that shape it.
 * CheckPictureSize looks at the claimed size and tells the user when it is too large;
 * CheckReportReceipt also demands a full decode and stays silent. The setting readers replace a
 * stored value outside their range with a default, so their callers get a usable angle or quality.
 * Prompts are caught by a RecordingPrompt, made anew per case so that its count starts at zero.
 */
#include "images/ReceiptChecks.h"

#include "images/tests/TestJpegs.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <turbojpeg.h>

namespace fdx {
namespace {

class ReceiptChecksTest : public test::TempEnvironment { };

TEST_F(ReceiptChecksTest, TheLimitIsOneMillionNineHundredTwentyThousandPixels)
{
    const QByteArray small = test::EncodeJpeg(test::QuarteredImage(16, 16), TJSAMP_420);
    // The limit is on the product: 1600 x 1200 = 1,920,000 passes, while one more column makes
    // 1,921,200 and is refused, whichever side is the longer.
    const struct {
        std::uint16_t width, height;
        bool passes;
    } cases[] = { { 1600, 1200, true }, { 1601, 1200, false }, { 1200, 1601, false }, { 16, 16, true } };
    for (const auto& c : cases) {
        test::RecordingPrompt prompt;
        // Just the frame header claims this size; the scan is still that of the 16 x 16 picture,
        // so the verdict rests on the header alone.
        const QByteArray jpeg = test::WithFrameSize(small, c.width, c.height);
        EXPECT_EQ(
            SUCCEEDED(CheckPictureSize(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::uint32_t(jpeg.size()))),
            c.passes)
            << c.width << "x" << c.height;
        ASSERT_EQ(prompt.shown().size(), c.passes ? 0 : 1);
        if (!c.passes) {
            EXPECT_EQ(prompt.shown()[0].text,
                QStringLiteral("Image too large; must be 2 Megapixels or less.  Please adjust your camera settings and retry."));
            EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Message"));
            EXPECT_EQ(prompt.shown()[0].details.informativeText,
                QStringLiteral("The Image Source page of the settings can scale larger pictures down to fit instead."));
        }
    }
    test::RecordingPrompt prompt;
    // Unreadable bytes are let through here, whereas CheckReportReceipt refuses them.
    EXPECT_EQ(CheckPictureSize(reinterpret_cast<const std::uint8_t*>("text"), 4), S_OK) << "a size that cannot be read passes";
}

// What a report embeds: a picture within the limit that decodes whole, grey and CMYK
// included; a picture cut anywhere in its scan data, or one over the limit, is refused.
TEST_F(ReceiptChecksTest, AReportTakesOnlyAReceiptThatDecodesWholeWithinTheLimit)
{
    const QByteArray colour = test::EncodeJpeg(test::QuarteredImage(48, 32), TJSAMP_420);
    const QByteArray progressive = test::EncodeJpeg(test::QuarteredImage(48, 32), TJSAMP_420, 95, TJFLAG_PROGRESSIVE);
    const qsizetype scan = test::MarkerOffset(colour, 0xDA);
    ASSERT_GT(scan, 0);
    // Cutting the last two bytes removes only the end marker, yet that picture is refused too.
    const struct {
        const char* what;
        QByteArray jpeg;
        bool taken;
    } cases[] = {
        { "colour", colour, true },
        { "grey", test::EncodeJpeg(test::QuarteredImage(48, 32), TJSAMP_GRAY), true },
        { "CMYK", test::CmykQuarteredJpeg(48, 32), true },
        { "progressive", progressive, true },
        { "at the limit", test::EncodeJpeg(test::QuarteredImage(1600, 1200), TJSAMP_420, 50), true },
        { "cut after its scan header", colour.left(scan + 20), false },
        { "cut in the middle", colour.left((scan + colour.size()) / 2), false },
        { "cut before its end marker", colour.left(colour.size() - 2), false },
        { "progressive, cut in the middle", progressive.left(progressive.size() / 2), false },
        { "over the limit", test::EncodeJpeg(test::QuarteredImage(1601, 1200), TJSAMP_420, 50), false },
        { "claiming a size over the limit", test::WithFrameSize(colour, 1601, 1200), false },
        { "text", QByteArray("not a picture"), false },
        { "empty", QByteArray(), false },
    };
    for (const auto& c : cases) {
        test::RecordingPrompt prompt;
        EXPECT_EQ(SUCCEEDED(CheckReportReceipt(
                      reinterpret_cast<const std::uint8_t*>(c.jpeg.constData()), static_cast<std::uint32_t>(c.jpeg.size()))),
            c.taken)
            << c.what;
        EXPECT_TRUE(prompt.shown().isEmpty()) << c.what << ": a report tells nothing of it";
    }
}

TEST_F(ReceiptChecksTest, OnlyQuarterTurnsAreTakenFromTheRotationSetting)
{
    // Anything but the four quarter turns reads as 0; 45 is not rounded to a neighbour.
    const struct {
        std::uint32_t stored;
        int used;
    } cases[] = { { 0, 0 }, { 90, 90 }, { 180, 180 }, { 270, 270 }, { 45, 0 }, { 360, 0 } };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteNumber(SettingId::ReceiptRotation, c.stored), S_OK);
        EXPECT_EQ(ReadReceiptRotation(), c.used) << c.stored;
    }
}

TEST_F(ReceiptChecksTest, TheReceiptQualityStaysWithinTheEncodersScale)
{
    // Must come before the first write, while the setting has no value.
    EXPECT_EQ(ReadReceiptJpegQuality(), 10) << "nothing stored";
    // Values outside 1 to 100 become the default 10 and are not clamped, so 101 gives 10, not 100.
    // 0xFFFFFFFF would be -1 as an int and must not slip through as a small number.
    const struct {
        std::uint32_t stored;
        int used;
    } cases[] = { { 1, 1 }, { 75, 75 }, { 100, 100 }, { 0, 10 }, { 101, 10 }, { 0xFFFFFFFF, 10 } };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteNumber(SettingId::ReceiptJpegQuality, c.stored), S_OK);
        EXPECT_EQ(ReadReceiptJpegQuality(), c.used) << c.stored;
    }
}

} // namespace
} // namespace fdx

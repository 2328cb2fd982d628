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
    const struct {
        std::uint16_t width, height;
        bool passes;
    } cases[] = { { 1600, 1200, true }, { 1601, 1200, false }, { 1200, 1601, false }, { 16, 16, true } };
    for (const auto& c : cases) {
        test::RecordingPrompt prompt;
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
        }
    }
    test::RecordingPrompt prompt;
    EXPECT_EQ(CheckPictureSize(reinterpret_cast<const std::uint8_t*>("text"), 4), S_OK) << "a size that cannot be read passes";
}

TEST_F(ReceiptChecksTest, OnlyQuarterTurnsAreTakenFromTheRotationSetting)
{
    const struct {
        std::uint32_t stored;
        int used;
    } cases[] = { { 0, 0 }, { 90, 90 }, { 180, 180 }, { 270, 270 }, { 45, 0 }, { 360, 0 } };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteNumber(SettingId::ReceiptRotation, c.stored), S_OK);
        EXPECT_EQ(ReadReceiptRotation(), c.used) << c.stored;
    }
}

} // namespace
} // namespace fdx

/*
 * Renders expense rows into images and checks them pixel by pixel: icon placement, background,
 * text colours, text limits and the closing line. A helper fills an image with a marker colour,
 * lets the row painter draw one record into it and returns the result for counting. The palette
 * uses colours that differ from each other, so a pixel's colour tells which part of the drawing it
 * came from. Further tests watch the painter's count of prepared images to see when one is reused
 * and when a new one is made. The last test goes through the delegate in a real list view.
 */
#include "app/ExpenseRowPainter.h"
#include "app/ExpenseListModel.h"
#include "app/ExpenseRowDelegate.h"
#include "widgets/ProgramPictures.h"

#include "tests/fixtures/CountPixels.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TestApplication.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace fdx {
namespace {

using test::CountPixels;

constexpr int kWidth = 240;
constexpr int kHeight = ExpenseRowPainter::kRowHeight;
// 34 is where the text area starts; its slots end at 97 % of the remaining width.
constexpr int kSlotRight = 34 + static_cast<int>((kWidth - 34) * 0.97);
const QColor kBase(0xf0, 0xf8, 0xe0);
const QColor kHighlight(0x30, 0x60, 0xa0);
const QColor kText(0x10, 0x10, 0x10);
// Close to white but not equal to it, so highlighted text is not mistaken for plain white.
const QColor kHighlightedText(0xff, 0xfe, 0xfd);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

QPalette RowPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, kBase);
    palette.setColor(QPalette::Highlight, kHighlight);
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::HighlightedText, kHighlightedText);
    return palette;
}

// The flags are set after the record is built, so one helper serves both the normal and the
// pending icon.
ExpenseRecord Record(const QString& vendor = QStringLiteral("Hotel Lobby"), std::uint32_t flags = 0)
{
    ExpenseRecord record = test::MakeRecord(1, vendor, 2026, 12, 22, 12, 50);
    record.flags = flags;
    return record;
}

QImage Render(ExpenseRowPainter& rowPainter, const ExpenseRecord& record, bool selected, int width = kWidth,
    const QPalette& palette = RowPalette())
{
    // Magenta shows any pixel the painter leaves alone.
    QImage image(width, kHeight, QImage::Format_ARGB32);
    image.fill(QColor(0xff, 0x00, 0xff));
    QPainter p(&image);
    // The rectangle covers the whole image, so row coordinates and image coordinates are the same
    // in the checks.
    rowPainter.paint(p, QRect(0, 0, width, kHeight), record, selected, palette);
    return image;
}

class ExpenseRowPainterTest : public testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }
};

struct IconRectCase {
    QSize icon;
    QRect expected;
};

TEST_F(ExpenseRowPainterTest, StatusIconIsCentredUnlessItFillsTheBox)
{
    const QRect box = ExpenseRowPainter::IconBox();
    ASSERT_EQ(box, QRect(2, 1, 28, 28));
    // Centring halves the spare room: 10x4 in the 28x28 box at (2, 1) gives x 2 + 9 and y 1 + 12.
    // The odd pixel of 27x28 is dropped, so x stays 2. An icon too large one way only is still
    // centred, as 30x20 starts at x 1, while 40x30 exceeds the box both ways and takes the box
    // itself.
    const IconRectCase cases[] = {
        { { 26, 26 }, { 3, 2, 26, 26 } },
        { { 28, 28 }, box },
        { { 40, 30 }, box },
        { { 27, 28 }, { 2, 1, 27, 28 } },
        { { 30, 20 }, { 1, 5, 30, 20 } },
        { { 10, 4 }, { 11, 13, 10, 4 } },
    };
    for (const IconRectCase& c : cases)
        EXPECT_EQ(ExpenseRowPainter::StatusIconRect(c.icon, box), c.expected) << c.icon.width() << "x" << c.icon.height();
}

// Flag bit 0x1 alone chooses the pending picture: 0x3 looks like 0x1, and 0x2 looks like 0x0.
struct IconCase {
    std::uint32_t flags;
    ProgramPicture picture;
    QRect place;
};

// The pending icon is stretched to the box from the point where the smaller normal icon sits.
const IconCase kIcons[] = {
    { 0x0, ProgramPicture::ListStatus156, { 3, 2, 26, 26 } },
    { 0x1, ProgramPicture::ListPending230, { 3, 2, 28, 28 } },
    { 0x3, ProgramPicture::ListPending230, { 3, 2, 28, 28 } },
    { 0x2, ProgramPicture::ListStatus156, { 3, 2, 26, 26 } },
};

TEST_F(ExpenseRowPainterTest, StatusIconShowsThroughItsWhite)
{
    for (const bool selected : { false, true }) {
        const QColor background = selected ? kHighlight : kBase;
        for (const IconCase& c : kIcons) {
            // A new painter for each case, so no image prepared for an earlier case can be reused
            // here.
            ExpenseRowPainter rowPainter;
            const QImage row = Render(rowPainter, Record(QString(), c.flags), selected);
            // The expected pixels come from the same picture drawn at the size it has in the row,
            // so no copy of the artwork is needed.
            const QImage icon = DrawProgramPicture(c.picture, c.place.size()).toImage();
            int wrong = 0;
            // The bottom line is drawn over the icon's last row.
            for (int y = c.place.top(); y <= c.place.bottom() && y < kHeight - 1; ++y) {
                for (int x = c.place.left(); x <= c.place.right(); ++x) {
                    const QColor drawn = icon.pixelColor(x - c.place.left(), y - c.place.top());
                    // White in the picture stands for see-through, so the row's background is
                    // expected there, highlight included.
                    const QColor expected = drawn == QColor(Qt::white) ? background : drawn;
                    // Counting the mismatches gives one failure per case instead of one for every
                    // pixel.
                    wrong += row.pixelColor(x, y) == expected ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << "flags " << c.flags << " selected " << selected;
            // The strip of the icon box left of the icon is background.
            EXPECT_EQ(CountPixels(row, QRect(2, 1, 1, 28), background), 28) << c.flags;
        }
    }
}

TEST_F(ExpenseRowPainterTest, PendingAndNormalIconsDiffer)
{
    // One painter draws both rows, so this would also fail if the pending row reused the image
    // prepared for the normal one.
    ExpenseRowPainter rowPainter;
    const QRect box = ExpenseRowPainter::IconBox();
    const QImage normal = Render(rowPainter, Record(QString(), 0), false).copy(box);
    const QImage pending = Render(rowPainter, Record(QString(), kFlagRecognitionPending), false).copy(box);
    EXPECT_NE(normal, pending);
}

TEST_F(ExpenseRowPainterTest, BackgroundFollowsTheSelectionAndABlackLineEndsTheRow)
{
    for (const bool selected : { false, true }) {
        ExpenseRowPainter rowPainter;
        const QImage row = Render(rowPainter, Record(), selected);
        const QColor background = selected ? kHighlight : kBase;
        // Columns 0 and 1 lie left of the icon box, so nothing but background may show there above
        // the closing line.
        EXPECT_EQ(CountPixels(row, QRect(0, 0, 2, kHeight - 1), background), 2 * (kHeight - 1)) << selected;
        // The slots end at 34 + int(206 * 0.97) = 34 + 199 = 233, which leaves 7 columns on the
        // right that no text may reach.
        EXPECT_EQ(CountPixels(row, QRect(kSlotRight, 0, kWidth - kSlotRight, kHeight - 1), background),
            (kWidth - kSlotRight) * (kHeight - 1))
            << selected;
        EXPECT_EQ(CountPixels(row, QRect(0, kHeight - 1, kWidth, 1), kBlack), kWidth) << selected;
    }
}

struct TextCase {
    bool selected;
    QColor text;
};

TEST_F(ExpenseRowPainterTest, TextsUseTheTextColourAndTheAmountIsBlueUnlessTheRowIsSelected)
{
    const TextCase cases[] = { { false, kText }, { true, kHighlightedText } };
    // The vendor is drawn in the upper half, the amount at the lower left and the date at the
    // lower right. The lower areas are 70 pixels wide, so the two do not overlap.
    const QRect topHalf(34, 0, kSlotRight - 34, 14);
    const QRect bottomLeft(34, 16, 70, 13);
    const QRect bottomRight(kSlotRight - 70, 16, 70, 13);
    for (const TextCase& c : cases) {
        ExpenseRowPainter rowPainter;
        const QImage row = Render(rowPainter, Record(), c.selected);
        EXPECT_GT(CountPixels(row, topHalf, c.text), 0) << c.selected;
        EXPECT_EQ(CountPixels(row, topHalf, kBlue), 0) << c.selected;
        // Only exact matches count, and softened glyph edges have mixed colours, so the checks ask
        // for more than zero pixels and not for a number.
        EXPECT_GT(CountPixels(row, bottomLeft, c.selected ? kHighlightedText : kBlue), 0) << c.selected;
        // The other state's colour must be absent: no blue on a selected row, and no highlighted
        // text colour on an unselected one.
        EXPECT_EQ(CountPixels(row, bottomLeft, c.selected ? kBlue : kHighlightedText), 0) << c.selected;
        EXPECT_GT(CountPixels(row, bottomRight, c.text), 0) << c.selected;
        EXPECT_EQ(CountPixels(row, bottomRight, kBlue), 0) << c.selected;
        EXPECT_EQ(CountPixels(row, QRect(0, 0, 34, kHeight), kBlue), 0) << c.selected;
    }
}

// The right-most pixel any text touches in the given rows, or -1.
int RightmostInk(const QImage& row, int top, int bottom, const QColor& background)
{
    // Compares with the background and not with the text colour, so softened glyph edges count as
    // ink. The search starts at column 34 to skip the icon, and -1 remains when the lines are
    // empty.
    int rightmost = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 34; x < row.width(); ++x)
            if (row.pixelColor(x, y) != background)
                rightmost = std::max(rightmost, x);
    return rightmost;
}

TEST_F(ExpenseRowPainterTest, DateEndsAtTheSlotsRightEdgeAndLongVendorsAreCut)
{
    ExpenseRowPainter rowPainter;
    // Forty wide letters cannot fit in the 199 pixels of the slot, so the vendor has to be cut.
    const QImage row = Render(rowPainter, Record(QString(40, QLatin1Char('W'))), false);
    // Stops at kHeight - 2 because the black line below would otherwise count as ink out to the
    // last column.
    const int dateRight = RightmostInk(row, 16, kHeight - 2, kBase);
    EXPECT_LT(dateRight, kSlotRight);
    EXPECT_GE(dateRight, kSlotRight - 3);
    const int vendorRight = RightmostInk(row, 0, 12, kBase);
    EXPECT_LT(vendorRight, kSlotRight);
    // The bound is looser than the date's because a cut text can end some way before the edge.
    EXPECT_GE(vendorRight, kSlotRight - 20);
}

struct Step {
    int width;
    bool selected;
    std::uint32_t flags;
    int imagesAfter;
};

TEST_F(ExpenseRowPainterTest, PreparesEachRowImageOncePerSizeAndState)
{
    // The count only rises. Width 240 needs one image for each mix of selection and pending flag,
    // 4 in all, and going back to a known mix adds none. Width 300 adds two, making 6. The last
    // step returns to a mix already made at 240 and still gives 7, so images of the earlier width
    // are not kept.
    const Step steps[] = {
        { kWidth, false, 0, 1 },
        { kWidth, false, 0, 1 },
        { kWidth, true, 0, 2 },
        { kWidth, false, 1, 3 },
        { kWidth, true, 1, 4 },
        { kWidth, true, 0, 4 },
        { kWidth, false, 1, 4 },
        { 300, false, 0, 5 },
        { 300, false, 0, 5 },
        { 300, true, 1, 6 },
        { kWidth, false, 0, 7 },
    };
    ExpenseRowPainter rowPainter;
    for (const Step& s : steps) {
        // Three different vendors per step show that the texts are not part of what a prepared
        // image depends on.
        for (int i = 0; i < 3; ++i)
            Render(rowPainter, Record(QStringLiteral("Row %1").arg(i), s.flags), s.selected, s.width);
        EXPECT_EQ(rowPainter.preparedImageCount(), s.imagesAfter) << s.width << " " << s.selected << " " << s.flags;
    }
}

TEST_F(ExpenseRowPainterTest, ASharperScreenGetsItsOwnImagesAtItsOwnResolution)
{
    ExpenseRowPainter rowPainter;
    Render(rowPainter, Record(), false);
    QImage sharp(kWidth * 2, kHeight * 2, QImage::Format_ARGB32);
    // With a ratio of 2 the painter still works in a 240 wide row, while the image holds 480
    // pixels across.
    sharp.setDevicePixelRatio(2.0);
    sharp.fill(QColor(0xff, 0x00, 0xff));
    QPainter p(&sharp);
    rowPainter.paint(p, QRect(0, 0, kWidth, kHeight), Record(), false, RowPalette());
    p.end();
    // The row has the same logical size and state as the first one, so only the ratio can have
    // caused the second image.
    EXPECT_EQ(rowPainter.preparedImageCount(), 2);
    // The line is one logical pixel high, so two device rows of 480 pixels are black: 960, or 4 *
    // 240.
    EXPECT_EQ(CountPixels(sharp, QRect(0, 2 * kHeight - 2, 2 * kWidth, 2), kBlack), 4 * kWidth);
    // Two logical columns left of the icon are four device columns, over every device row above
    // the line.
    EXPECT_EQ(CountPixels(sharp, QRect(0, 0, 4, 2 * kHeight - 2), kBase), 4 * (2 * kHeight - 2));
}

TEST_F(ExpenseRowPainterTest, NewColoursMakeNewRowImages)
{
    ExpenseRowPainter rowPainter;
    Render(rowPainter, Record(), true);
    QPalette other = RowPalette();
    // Size, state and painter stay the same, so a painter that ignored the palette would show the
    // old highlight.
    other.setColor(QPalette::Highlight, QColor(0x80, 0x20, 0x20));
    const QImage row = Render(rowPainter, Record(), true, kWidth, other);
    EXPECT_EQ(rowPainter.preparedImageCount(), 2);
    EXPECT_EQ(row.pixelColor(0, 10), QColor(0x80, 0x20, 0x20));
}

TEST_F(ExpenseRowPainterTest, ListViewDrawsThirtyPixelRowsWithTheSelectionHighlighted)
{
    ExpenseCollection collection;
    for (std::uint32_t n = 1; n <= 4; ++n) {
        ExpenseRecord record = test::MakeRecord(n, QStringLiteral("Vendor %1").arg(n), 2026, 12, 10 + n, 5, 0);
        record.flags = n == 1 ? kFlagRecognitionPending : 0;
        ASSERT_GE(collection.AppendRecordCopy(record), 0);
    }
    ExpenseList list(collection);
    ASSERT_GE(list.RebuildList(), 0);
    ExpenseListModel model(list);
    ExpenseRowDelegate delegate;
    // Declared after the model and the delegate, because the view owns neither and must be
    // destroyed before them.
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setPalette(RowPalette());
    view.setFrameShape(QFrame::NoFrame);
    view.resize(kWidth, 200);
    // Making row 1 current also selects it, and this is what the highlight check relies on.
    view.setCurrentIndex(model.index(1));
    view.show();

    EXPECT_EQ(view.visualRect(model.index(2)).top(), 2 * kHeight);
    EXPECT_EQ(view.visualRect(model.index(2)).height(), kHeight);
    const QImage shown = view.viewport()->grab().toImage();
    const QColor expected[] = { kBase, kHighlight, kBase, kBase };
    for (int row = 0; row < 4; ++row) {
        // Column 0 lies left of the icon, so it shows the plain background of each row.
        EXPECT_EQ(shown.pixelColor(0, row * kHeight + 10), expected[row]) << row;
        EXPECT_EQ(shown.pixelColor(kWidth / 2, row * kHeight + kHeight - 1), kBlack) << row;
    }
    // Four rows need three images: one pending, one selected, and one shared by the two normal
    // unselected rows.
    EXPECT_EQ(delegate.rowPainter().preparedImageCount(), 3);
}

} // namespace
} // namespace fdx

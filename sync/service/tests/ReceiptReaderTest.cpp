/*
 * Runs generated slip photographs through ReceiptReader and compares the fields it returns with
 * values typed into the test. The fixture opens a fresh reader for each test, after making sure
 * that the application object needed by the generator's fonts exists. A picture without text has
 * to succeed with empty fields, while bytes that are not a picture have to give an error.
 */
#include "sync/service/ReceiptReader.h"
#include "sync/service/generator/ReceiptGenerator.h"
#include "sync/service/tests/GuiForFonts.h"

#include <gtest/gtest.h>

#include <string>

using namespace fdx;

namespace {

class ReceiptReaderTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test reads with an unopened
    // reader.
    void SetUp() override
    {
        test::EnsureFontApplication();
        ASSERT_GE(m_reader.open(), 0) << "the English language data is missing";
    }

    HRESULT read(const QByteArray& jpeg, ReceiptFields& fields)
    {
        return m_reader.read(
            reinterpret_cast<const std::uint8_t*>(jpeg.constData()), static_cast<std::size_t>(jpeg.size()), fields);
    }

    ReceiptReader m_reader;
};

// The text in what goes into the failure messages, since one test walks the whole table.
struct PhotographCase {
    std::uint32_t seed;
    const char* what;
    const char* vendor;
    int month, day, year;
    const char* total;
};

// A handful of generated photographs, each written down by hand as a person reads it, so
// that a fault of the generator shows as well as one of the reader.
TEST_F(ReceiptReaderTest, GeneratedPhotographsReadBack)
{
    const PhotographCase cases[] = {
        { 1, "ISO date, fixed-pitch print", "STARLIGHT CINEMA", 1, 4, 2025, "53.48" },
        { 2, "written month, BALANCE DUE", "Green Leaf Market", 7, 27, 2025, "70.77" },
        { 3, "date above the name, European date, TOTAL DUE", "STARLIGHT CINEMA", 4, 4, 2023, "33.02" },
        { 5, "short month name, cash and change", "PRIME STEAKHOUSE", 3, 11, 2023, "58.67" },
        { 14, "suggested tips above the total, cash and change", "GRAND CENTRAL NEWS", 11, 11, 2020, "37.96" },
        { 15, "phone above the name, BALANCE, proportional print", "Golden Dragon", 1, 4, 2019, "20.33" },
    };
    for (const PhotographCase& c : cases) {
        GeneratedReceipt receipt;
        ASSERT_GE(GenerateReceipt(c.seed, receipt), 0) << c.what;
        // A mismatch here points to the generator or the table, before the reader has been asked
        // anything.
        EXPECT_EQ(receipt.truth.vendor.toStdString(), c.vendor) << c.what;
        EXPECT_EQ(receipt.truth.total.toStdString(), c.total) << c.what;
        ReceiptFields fields;
        ASSERT_GE(read(receipt.jpeg, fields), 0) << c.what;
        EXPECT_EQ(fields.vendor, c.vendor) << c.what;
        EXPECT_EQ(fields.month, c.month) << c.what;
        EXPECT_EQ(fields.day, c.day) << c.what;
        EXPECT_EQ(fields.year, c.year) << c.what;
        EXPECT_EQ(fields.total, c.total) << c.what;
    }
}

TEST_F(ReceiptReaderTest, ABlankSlipGivesNoFields)
{
    QByteArray jpeg;
    ASSERT_GE(GenerateBlankSlip(4, jpeg), 0);
    ReceiptFields fields;
    ASSERT_GE(read(jpeg, fields), 0);
    EXPECT_EQ(fields.vendor, "");
    EXPECT_FALSE(fields.hasDate());
    EXPECT_EQ(fields.total, "");
}

TEST_F(ReceiptReaderTest, BytesThatAreNoPictureAreRefused)
{
    // The second entry gives its length by hand: four escaped bytes and ten characters. The last
    // one is empty, so read gets a size of zero.
    for (const QByteArray& bytes :
        { QByteArray("not a picture at all"), QByteArray("\xff\xd8\xff\xe0 cut short", 14), QByteArray() }) {
        ReceiptFields fields;
        EXPECT_EQ(read(bytes, fields), E_NOT_A_PICTURE) << bytes.toHex().toStdString();
    }
}

} // namespace

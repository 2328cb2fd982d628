#include "export/pdf/ExportPdfReport.h"

#include "export/pdf/tests/ReportFixture.h"
#include "settings/SettingsStore.h"

#include <QCryptographicHash>
#include <QLocale>

namespace fdx {
namespace {

using test::MakeJpeg;

// Whole documents pinned by their SHA-256, so that work on the writer's speed or its limits
// cannot change a single byte of a report that fitted before.
class ReportBytesTest : public test::ReportFixture {
protected:
    static std::string Sha256(const QByteArray& bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
    }

    // Amounts are written in the user's locale, so each locale the tests run in has its own
    // bytes: German and French separators and currency signs; C formats as US English does.
    struct LocaleHashes {
        const char* english;
        const char* german;
        const char* french;
    };
    static std::string PinnedHash(const LocaleHashes& hashes)
    {
        const QString language = QLocale::system().name();
        if (language == u"de_DE")
            return hashes.german;
        if (language == u"fr_FR")
            return hashes.french;
        return hashes.english;
    }

    // Amounts of every length, negative ones and vendors that wrap or need escaping.
    void addMixedExpenses(std::uint32_t count)
    {
        for (std::uint32_t n = 0; n < count; ++n) {
            ExpenseRecord& record
                = addExpense(n, static_cast<std::int32_t>(n * 7919 % 100000) - 300, static_cast<std::int32_t>(n % 100));
            if (n % 5 == 0)
                SetRecordText(record.description, u"Caf\u00e9 (lunch) \\ taxi \u20ac and a long description that has to wrap");
        }
        rebuild();
    }
};

TEST_F(ReportBytesTest, DocumentsKeepTheirBytes)
{
    const QString logo = root() + QStringLiteral("/logo.jpg");
    test::WriteFileBytes(logo, MakeJpeg(400, 120));
    addMixedExpenses(200);
    const struct {
        const char* what;
        bool logo;
        LocaleHashes sha256;
    } cases[] = {
        { "without a logo", false,
            { "32dfce57a7e7c799ef12e6dcdb78e155a08ebabe54184f1d72f8756acce16fe2",
                "56923f6b9780e90c816f0ab6898afffc6ab259cd6828556fac232e382d8ff981",
                "f3b25dd13bdc03c8643f1ac73bcaf9a7e2c529a1070a25c1fe1ccd795f1d06a9" } },
        { "with a logo", true,
            { "6751e3b402513538ecb716770ab0ad739411bf58abd4b9141b99e5312e102e97",
                "4c5fa964fcb729c448c08bba538cdac2fc9e4ee92f0c8a1e26433173daef5237",
                "8c499d5afd86c2098dc3cb1df0f4de7c915278f792821309e164a9b34b70df36" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sha256(exportToMemory(S_OK, c.logo ? logo : QString())), PinnedHash(c.sha256));
    }
}

TEST_F(ReportBytesTest, DetailPagesKeepTheirBytes)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    addExpenseWithReceipt(0, MakeJpeg(640, 480));
    addExpenseWithReceipt(1, MakeJpeg(480, 640, test::JpegColours::Grey));
    addExpense(2);
    rebuild();
    EXPECT_EQ(Sha256(exportToMemory()),
        PinnedHash({ "f3e83fd8323a2cfcfa06fd3dfd5c47d58956c1fcb7e7298d4d4abe72e9918b8c",
            "068ae0c3b8b60cd5d48f144bb9085a87585150a099b472ac0121e0524cc564d7",
            "068ae0c3b8b60cd5d48f144bb9085a87585150a099b472ac0121e0524cc564d7" }));
}

} // namespace
} // namespace fdx

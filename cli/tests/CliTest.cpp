/*
 * Runs the built fendrix-cli as a separate process and checks its exit status, its two output
 * streams and the files it leaves. The fixture gives the folders the tests work in. Most state is
 * set up through the program itself, with add, settings set and rate set; records that add would
 * refuse are written directly. Expected statuses are 0 for success, 1 for work that failed and 2
 * for a wrong command line. Tests that need a full disk mount a small file system and are skipped
 * where that is refused.
 */
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "images/tests/MetadataJpegs.h"
#include "mail/tests/SmtpSink.h"
#include "tests/fixtures/PeopleFixtures.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/ScratchMount.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>

namespace fdx {
namespace {

// What one run left behind. The status is -1 when the process did not exit normally, which matches
// none of the program's own codes.
struct CliRun {
    int status;
    QString out;
    QString err;
};

class CliTest : public test::TempEnvironment {
protected:
    // Starts the program, feeds it the input and waits for its end. Standard input is a pipe here
    // and not a terminal, so questions get their fixed or fallback answer and are not read from
    // the input.
    CliRun cli(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        // LC_ALL takes precedence over LANG, so a value inherited from the tester's shell would
        // undo the line above.
        environment.remove(QStringLiteral("LC_ALL"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(FDX_CLI_PATH), arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        // Gives the child an end of input, so a read from it cannot wait for ever.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
    }

    // Adds an expense that is expected to succeed and returns its id, without the line break. The
    // id is also the name of the record file, less ".xp2". The check is an EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    QString added(const QStringList& arguments)
    {
        QStringList words { QStringLiteral("add") };
        words += arguments;
        const CliRun run = cli(words);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return run.out.trimmed();
    }
};

TEST_F(CliTest, UsageErrorsAndHelp)
{
    // Some cases are well formed but still wrong: 2026-02-30 is no calendar day, "00ff" is proper
    // hexadecimal but only two bytes, and "--sort" and "--to" stand last without a value. Mistakes
    // in the command line give 2, and help that was asked for gives 0, whereas no words at all
    // print the same help as an error.
    const struct {
        QStringList arguments;
        int status;
    } cases[] = {
        { {}, 2 },
        { { "--help" }, 0 },
        { { "list", "--help" }, 0 },
        { { "frobnicate" }, 2 },
        { { "list", "--filter", "fortnight" }, 2 },
        { { "list", "--sort" }, 2 },
        { { "list", "--ascending", "--descending" }, 2 },
        { { "add", "--vendor", "x" }, 2 },
        { { "add", "--vendor", QString(50, QLatin1Char('v')), "--amount", "1" }, 2 },
        { { "add", "--vendor", "x", "--amount", "1", "--date", "2026-02-30" }, 2 },
        { { "settings", "get", "NoSuchSetting" }, 2 },
        { { "settings", "set", "SortCriteriaDefault", "three" }, 2 },
        { { "settings", "set", "PDFColorScheme", "00ff" }, 2 },
        { { "rate", "set", "usd", "GBP", "1" }, 2 },
        { { "rate", "set", "USD", "GBP", "cheap" }, 2 },
        { { "mail" }, 2 },
        { { "mail", "chart" }, 2 },
        { { "mail", "pdf", "xlsx" }, 2 },
        { { "mail", "pdf", "--to" }, 2 },
        { { "mail", "pdf", "--cc", "a@example.org" }, 2 },
        { { "contacts" }, 2 },
        { { "contacts", "friends" }, 2 },
        { { "contacts", "names", "addresses" }, 2 },
        { { "contacts", "--help" }, 0 },
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString() << "\n" << run.err.toStdString();
    }
    EXPECT_TRUE(cli({ "--help" }).out.contains(QStringLiteral("fendrix-cli restore PATH")));
}

// The first three reads happen before anything is stored, so they show the defaults. The later
// ones read back what a separate process wrote, which proves that the values reached the store.
TEST_F(CliTest, SettingsAreReadWithTheirDefaultsAndWritten)
{
    EXPECT_EQ(cli({ "settings", "get", "FilterCriteriaDefault" }).out, QStringLiteral("4\n"));
    // The name is in lower case on purpose. The text keeps its inner CR LF, and one line break is
    // added at the end.
    EXPECT_EQ(cli({ "settings", "get", "companyaddress" }).out, QStringLiteral("123 Main Street\r\nChicago, IL  60611\n"));
    // 48 digits for a block of 24 bytes.
    EXPECT_EQ(cli({ "settings", "get", "ExpenseFieldWidths" }).out,
        QStringLiteral("0e0000000a000000260000000e0000001800000000000000\n"));
    EXPECT_EQ(cli({ "settings", "set", "SortCriteriaDefault", "3" }).status, 0);
    EXPECT_EQ(cli({ "settings", "get", "SortCriteriaDefault" }).out, QStringLiteral("3\n"));
    EXPECT_EQ(cli({ "settings", "set", "CompanyName", "Fendrix & Söhne" }).status, 0);
    EXPECT_EQ(cli({ "settings", "get", "CompanyName" }).out, QStringLiteral("Fendrix & Söhne\n"));
    // A known setting with neither a stored value nor a default: the read fails with 1, not with
    // the 2 of a usage error.
    const CliRun account = cli({ "settings", "get", "EmailAccount" });
    EXPECT_EQ(account.status, 1);
    EXPECT_FALSE(account.err.isEmpty());
}

TEST_F(CliTest, EveryListedSettingNameIsOneTheCommandsTake)
{
    const CliRun names = cli({ "settings", "names" });
    ASSERT_EQ(names.status, 0);
    const QStringList listed = names.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(listed.contains(QStringLiteral("ReportTitle")));
    EXPECT_TRUE(listed.contains(QStringLiteral("CamInfoShown")));
    for (const QString& name : listed) {
        // A setting without a default fails to read (1); a name the command did not know
        // would be a usage error (2).
        EXPECT_NE(cli({ "settings", "get", name }).status, 2) << name.toStdString();
    }
    EXPECT_EQ(cli({ "settings", "names", "extra" }).status, 2);
}

// One stored direction serves both: 1 / 1.5 is printed with fifteen digits as 0.666666666666667. A
// pair with no stored rate fails with 1 and does not fall back to some default rate.
TEST_F(CliTest, RatesAreStoredAndReadBothWays)
{
    EXPECT_EQ(cli({ "rate", "set", "GBP", "USD", "1.5" }).status, 0);
    EXPECT_EQ(cli({ "rate", "get", "GBP", "USD" }).out, QStringLiteral("1.5\n"));
    EXPECT_EQ(cli({ "rate", "get", "USD", "GBP" }).out, QStringLiteral("0.666666666666667\n"));
    EXPECT_EQ(cli({ "rate", "get", "USD", "JPY" }).status, 1);
}

TEST_F(CliTest, AddedExpensesAreListedWithTheirTotal)
{
    const QString first = added({ "--vendor", "Cafe Royal", "--amount", "12.5", "--date", "2026-12-20", "--field1", "Meals",
        "--field2", "Business", "--description", "Lunch" });
    EXPECT_EQ(first.size(), 38);
    added({ "--vendor", "Taxi", "--amount", "7.25", "--date", "2026-12-21", "--field1", "Transportation" });
    // With --ascending the larger amount stands first, and with --descending the older date does,
    // as the two expectations here fix it. Keep that in mind before changing the sort or its
    // flags.
    const CliRun list = cli({ "list", "--filter", "all", "--sort", "amount", "--ascending" });
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    // Empty fields keep their tabs, so a row has five tabs whatever is filled in. 12.50 + 7.25
    // gives the total of 19.75.
    EXPECT_EQ(list.out,
        QStringLiteral("12/20/2026\t$12.50\tCafe Royal\tMeals\tBusiness\tLunch\n"
                       "12/21/2026\t$7.25\tTaxi\tTransportation\t\t\n"
                       "Total: $19.75\n"));
    const CliRun byDate = cli({ "list", "--filter", "all", "--sort", "date", "--descending" });
    EXPECT_TRUE(byDate.out.startsWith(QStringLiteral("12/20/2026")));
}

// A vendor restored from someone else's backup must not reach the terminal as escape
// sequences: every C0 and C1 control character is printed as U+FFFD.
TEST_F(CliTest, ControlCharactersInRecordTextsArePrintedAsReplacementCharacters)
{
    // Written straight to the data folder, as a restored record would be, because the point is
    // what list does with a text that is already stored. The last two numbers are the amount, 1
    // and 0 cents.
    ExpenseRecord record = test::MakeRecord(1, QString::fromUtf16(u"\x1b]0;owned\x07\x1b[2J"), 2026, 12, 20, 1, 0);
    SetRecordText(record.field1, QString::fromUtf16(u"tab\there\nline\rback\x7f"));
    // Tests both ends of the C1 range, U+0080 and U+009F. U+00A0 is the first character after it
    // and has to come through unchanged.
    SetRecordText(record.field2, QString::fromUtf16(u"c1\u0080\u009b31m\u009f\u00a0ok"));
    SetRecordText(record.description, QString::fromUtf16(u"\x01\x1f end"));
    ASSERT_EQ(WriteExpenseRecord(record), S_OK);

    const CliRun list = cli({ "list", "--filter", "all" });
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    // The real tabs are the separators between columns. The tab inside the first field becomes
    // U+FFFD like the other control characters, so a text cannot add a column or, with a line
    // break, a row.
    const QString expected = QString::fromUtf16(u"12/20/2026\t$1.00\t\uFFFD]0;owned\uFFFD\uFFFD[2J"
                                                u"\ttab\uFFFDhere\uFFFDline\uFFFDback\uFFFD"
                                                u"\tc1\uFFFD\uFFFD31m\uFFFD\u00a0ok"
                                                u"\t\uFFFD\uFFFD end\n"
                                                u"Total: $1.00\n");
    EXPECT_EQ(list.out.toStdString(), expected.toStdString());
}

// A record dated on a day the calendar does not have is left out of the date-filtered lists,
// which still build, shown under All, and its file is named on standard error.
TEST_F(CliTest, ARecordWithAnImpossibleDateIsListedOnlyUnderAll)
{
    // Dated today, so that it falls within the default filter whenever the test runs.
    added({ "--vendor", "Good", "--amount", "1", "--date", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) });
    // The add command refuses 2026-02-30, so the record is written directly.
    ExpenseRecord bad = test::MakeRecord(7, QStringLiteral("Bad"), 2026, 2, 30, 2, 0);
    ASSERT_EQ(WriteExpenseRecord(bad), S_OK);
    QString path;
    ASSERT_EQ(RecordPathFor(bad.id, path), S_OK);

    const CliRun month = cli({ "list" });
    ASSERT_EQ(month.status, 0) << month.err.toStdString();
    EXPECT_TRUE(month.out.contains(QStringLiteral("\tGood\t")));
    EXPECT_FALSE(month.out.contains(QStringLiteral("Bad")));
    // The bad record's $2.00 is missing from the total as well as from the rows; under All the
    // total is 1.00 + 2.00.
    EXPECT_TRUE(month.out.endsWith(QStringLiteral("Total: $1.00\n")));
    EXPECT_TRUE(month.err.contains(QStringLiteral("Record file %1 has an impossible date").arg(path))) << month.err.toStdString();

    const CliRun all = cli({ "list", "--filter", "all" });
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_TRUE(all.out.contains(QStringLiteral("02/30/2026\t$2.00\tBad\t")));
    EXPECT_TRUE(all.out.endsWith(QStringLiteral("Total: $3.00\n")));
}

// These amounts give 1 and the editor's own message, not the 2 of a usage error. "12345678901"
// consists of digits alone but has 11 characters, one over the limit; the others break the format
// by a comma, a sign, a currency mark or a misplaced point.
TEST_F(CliTest, AnAmountTheFieldWouldRefuseFails)
{
    for (const char* amount : { "12,50", "-3", "12345678901", "$5", "1.2.3", "48.500.00", "1..", "." }) {
        const CliRun run = cli({ "add", "--vendor", "x", "--amount", amount });
        EXPECT_EQ(run.status, 1) << amount;
        EXPECT_TRUE(run.err.contains(QStringLiteral("Currency amount is in an invalid format.  Must be in xxxx.xx format.")))
            << run.err.toStdString();
    }
    EXPECT_EQ(cli({ "list", "--filter", "all" }).out, QStringLiteral("Total: $0.00\n")) << "nothing was recorded";
}

// 10.00 at 1.35 is 13.50. Standard input is no terminal, so the conversion question is shown and
// accepted without waiting. A currency without a rate is refused and leaves no expense behind.
TEST_F(CliTest, AForeignAmountIsConvertedWithTheStoredRate)
{
    ASSERT_EQ(cli({ "rate", "set", "EUR", "USD", "1.35" }).status, 0);
    const CliRun run = cli({ "add", "--vendor", "Hotel", "--amount", "10.00", "--currency", "EUR", "--date", "2026-12-01" });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("10.00 EUR becomes 13.50 USD")));
    EXPECT_TRUE(cli({ "list", "--filter", "all" }).out.contains(QStringLiteral("$13.50\tHotel")));

    const CliRun missing = cli({ "add", "--vendor", "Ryokan", "--amount", "1000", "--currency", "JPY" });
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("You have not yet configured an exchange rate for that currency.")));
    EXPECT_FALSE(cli({ "list", "--filter", "all" }).out.contains(QStringLiteral("Ryokan")));
}

TEST_F(CliTest, TheConversionQuestionShowsTheAmountThatIsStored)
{
    // The exact products 0.50 x 0.85 = 0.425 and 0.70 x 1.35 = 0.945 lie halfway between two
    // cents, where two separate roundings could disagree. Both have to come out rounded up, in the
    // question and in the record alike.
    const struct {
        const char* rate;
        const char* typed;
        const char* shown;
    } cases[] = {
        { "0.85", "0.50", "0.43" },
        { "1.35", "0.70", "0.95" },
        { "1.35", "10.00", "13.50" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + c.rate);
        ASSERT_EQ(cli({ "rate", "set", "GBP", "USD", c.rate }).status, 0);
        // The typed amount makes the vendor different in each round, so the row found below cannot
        // be one from an earlier round.
        const QString vendor = QStringLiteral("Pub %1").arg(QLatin1String(c.typed));
        const CliRun run = cli({ "add", "--vendor", vendor, "--amount", c.typed, "--currency", "GBP", "--date", "2026-12-01" });
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString shown = QLatin1String(c.shown);
        EXPECT_TRUE(run.err.contains(QStringLiteral("%1 GBP becomes %2 USD.  Ready to save expense in local currency as %2 USD?")
                                         .arg(QLatin1String(c.typed), shown)))
            << run.err.toStdString();
        EXPECT_TRUE(cli({ "list", "--filter", "all" }).out.contains(QStringLiteral("\t$%1\t%2").arg(shown, vendor)));
    }
}

// Writes a picture of one colour and returns its path, so that a call can stand inside an argument
// list.
QString MakeJpeg(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path, "JPG"));
    return path;
}

TEST_F(CliTest, AReceiptIsCheckedTurnedAndStored)
{
    ASSERT_EQ(cli({ "settings", "set", "ReceiptRotation", "90" }).status, 0);
    // Width and height differ, so a quarter turn shows in the size: 64 x 32 becomes 32 x 64.
    const QString picture = MakeJpeg(root() + QStringLiteral("/receipt.jpg"), 64, 32);
    const QString id = added({ "--vendor", "Shop", "--amount", "3", "--receipt", picture });
    const QByteArray file = test::ReadFileBytes(dataFolder() + QLatin1Char('/') + id + QStringLiteral(".xp2"));
    ASSERT_GT(file.size(), 872);
    QImage stored;
    // In a record file the picture starts at byte 872 and runs to the end. The size check above
    // makes sure there is one.
    ASSERT_TRUE(stored.loadFromData(file.mid(872), "JPG"));
    EXPECT_EQ(stored.size(), QSize(32, 64)) << "turned by the rotation setting";

    // 1601 x 1200 is 1,921,200 pixels and already counts as too large, although the message speaks
    // of 2 Megapixels.
    const CliRun large = cli(
        { "add", "--vendor", "Big", "--amount", "1", "--receipt", MakeJpeg(root() + QStringLiteral("/large.jpg"), 1601, 1200) });
    EXPECT_EQ(large.status, 1);
    EXPECT_TRUE(large.err.contains(QStringLiteral("Image too large; must be 2 Megapixels or less.")));
    // The name ends in .jpg but the content is text, so the refusal has to come from the bytes.
    test::WriteFileBytes(root() + QStringLiteral("/notes.jpg"), "not a picture");
    const CliRun text = cli({ "add", "--vendor", "Text", "--amount", "1", "--receipt", root() + QStringLiteral("/notes.jpg") });
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(text.err.contains(QStringLiteral("Unable to add receipt image.")));
    const QString list = cli({ "list", "--filter", "all" }).out;
    EXPECT_FALSE(list.contains(QStringLiteral("Big")) || list.contains(QStringLiteral("Text")))
        << "refused receipts record nothing";
}

// A phone photo keeps neither its position nor its thumbnail in the record file, and stands
// as it was taken.
TEST_F(CliTest, AReceiptIsStoredUprightWithoutItsMetadata)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, 0xff000000);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPG", 95));
    }
    // The thumbnail is a complete JPEG inside the metadata. If it survived, the record would hold
    // a second copy of the picture.
    const QByteArray thumbnail = jpeg;
    // Orientation 6 in Exif means that the picture has to be turned a quarter clockwise to stand
    // upright, hence 32 x 64 below.
    test::WriteFileBytes(root() + QStringLiteral("/phone.jpg"), test::WithSegments(jpeg, test::ExifSegment(6, thumbnail)));
    const QString id = added({ "--vendor", "Phone", "--amount", "3", "--receipt", root() + QStringLiteral("/phone.jpg") });
    const QByteArray receipt = test::ReadFileBytes(dataFolder() + QLatin1Char('/') + id + QStringLiteral(".xp2")).mid(872);
    EXPECT_FALSE(test::HoldsMetadata(receipt));
    EXPECT_FALSE(receipt.contains("Exif"));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(receipt, "JPG"));
    EXPECT_EQ(stored.size(), QSize(32, 64)) << "upright by its orientation";
}

// A picture of noise, which JPEG cannot make small: about 40 KiB at 200 x 200.
QString MakeNoiseJpeg(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed start value gives the same picture, and so about the same file size, in each run.
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A linear congruential generator; unsigned arithmetic wraps by definition. The lowest
            // bits of such a generator repeat soonest, so the shift below drops eight of them and
            // takes the colour from the other 24.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xff000000u | (state >> 8));
        }
    }
    EXPECT_TRUE(image.save(path, "JPG", 95));
    return path;
}

// An expense is written once, whole, with its receipt: a data folder with room for one
// record file takes it, and one without room for the receipt keeps nothing of it, so that
// the retry records it once. The data folder is a small file system whose free pages a
// filler file sets.
TEST_F(CliTest, AnExpenseIsRecordedWholeOrNotAtAll)
{
    // The folder has to exist before something can be mounted on it.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    test::ScratchMount mount;
    if (const std::string refused = mount.mount(dataFolder(), 256); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    const QString picture = MakeNoiseJpeg(root() + QStringLiteral("/receipt.jpg"), 200, 200);
    // The receipt alone needs more than four pages, so it cannot fit into the two that are freed
    // for it later.
    ASSERT_GT(QFileInfo(picture).size(), 4 * 4096);
    ASSERT_TRUE(mount.fill());
    QFile filler(dataFolder() + QStringLiteral("/filler"));
    // Shortening the filler on a full file system frees exactly that many pages of 4096 bytes.
    const auto freePages = [&](int pages) { ASSERT_TRUE(filler.resize(filler.size() - pages * 4096)); };

    freePages(1);
    const CliRun onePage = cli({ "add", "--vendor", "Cafe", "--amount", "4.5", "--date", "2026-12-20" });
    EXPECT_EQ(onePage.status, 0) << "a record file takes one page: " << onePage.err.toStdString();

    // The first expense has used the page freed for it, so two are free now: enough for a record,
    // too few for one with this receipt. Writing the record first and the receipt after it would
    // leave half an expense here.
    freePages(2);
    const CliRun noRoom = cli({ "add", "--vendor", "Shop", "--amount", "3", "--date", "2026-12-21", "--receipt", picture });
    EXPECT_EQ(noRoom.status, 1);
    EXPECT_TRUE(noRoom.err.contains(QStringLiteral("Unable to save expense."))) << noRoom.err.toStdString();
    // The failed expense is neither listed nor counted in the total.
    EXPECT_EQ(cli({ "list", "--filter", "all" }).out.toStdString(), "12/20/2026\t$4.50\tCafe\t\t\t\nTotal: $4.50\n");

    // This has to free the space but keep the records, since Cafe is still expected in the next
    // list.
    ASSERT_TRUE(mount.empty());
    const QString shop = added({ "--vendor", "Shop", "--amount", "3", "--date", "2026-12-21", "--receipt", picture });
    EXPECT_EQ(cli({ "list", "--filter", "all", "--sort", "date", "--descending" }).out.toStdString(),
        "12/20/2026\t$4.50\tCafe\t\t\t\n12/21/2026\t$3.00\tShop\t\t\t\nTotal: $7.50\n");
    // A picture that needs no turning and carries no metadata is stored byte for byte.
    EXPECT_EQ(test::ReadFileBytes(dataFolder() + QLatin1Char('/') + shop + QStringLiteral(".xp2")).mid(872),
        test::ReadFileBytes(picture));
    // Hidden files are counted too, so a temporary file left by the failed attempt would show.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "two record files and nothing else";
}

// A receipt file over 20 MiB is refused before it is read, whatever picture it starts with:
// a 2 GiB file behind a valid 16 x 16 JPEG would otherwise cost 2 GB at every export. The
// long files are sparse.
TEST_F(CliTest, AReceiptFileOverTwentyMebibytesIsRefused)
{
    // The limit itself is allowed: 20 << 20 is 20,971,520 bytes, and one byte more is refused. The
    // last size is widened to 64 bits before the shift because 2 << 30 does not fit an int.
    const struct {
        const char* vendor;
        qint64 size;
        bool added;
    } cases[] = {
        { "AtTheLimit", 20 << 20, true },
        { "OneByteOver", (20 << 20) + 1, false },
        { "TwoGibibytes", qint64(2) << 30, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vendor);
        const QString picture = MakeJpeg(root() + QStringLiteral("/%1.jpg").arg(QLatin1String(c.vendor)), 16, 16);
        QFile file(picture);
        // Lengthens the file with zeros behind the picture, so its start is still a valid JPEG and
        // the length alone decides.
        ASSERT_TRUE(file.resize(c.size));
        const CliRun run = cli({ "add", "--vendor", c.vendor, "--amount", "1", "--receipt", picture });
        EXPECT_EQ(run.status, c.added ? 0 : 1) << run.err.toStdString();
        // The message has to appear exactly when the expense is refused.
        EXPECT_EQ(run.err.contains(QStringLiteral("Unable to add receipt image.")), !c.added) << run.err.toStdString();
        EXPECT_EQ(cli({ "list", "--filter", "all" }).out.contains(QLatin1String(c.vendor)), c.added);
        ASSERT_TRUE(file.remove());
    }
}

// A full disk under the settings store leaves the settings readable: the stored sort still
// orders the list, a report still finds its settings, only a change fails.
TEST_F(CliTest, SettingsAreReadOnAFullDisk)
{
    const QString store = configHome() + QStringLiteral("/fendrix-expense");
    ASSERT_TRUE(QDir().mkpath(store));
    test::ScratchMount mount;
    if (const std::string refused = mount.mount(store, 512); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    // By date, the default sort, the newer Small would come first.
    added({ "--vendor", "Small", "--amount", "1", "--date", "2026-12-21" });
    added({ "--vendor", "Large", "--amount", "9", "--date", "2026-12-20" });
    // 3 sorts by amount. With the ascending flag set as well, the larger amount comes first, which
    // the default order by date would not give for these two.
    ASSERT_EQ(cli({ "settings", "set", "SortCriteriaDefault", "3" }).status, 0);
    ASSERT_EQ(cli({ "settings", "set", "SortCriteriaAscending", "1" }).status, 0);
    // Run once while there is still room, so that the settings the report needs are in the store
    // before the disk fills up.
    ASSERT_EQ(cli({ "pdf" }).status, 0) << "every setting the report reads is stored";
    ASSERT_TRUE(mount.fill());

    const CliRun sort = cli({ "settings", "get", "SortCriteriaDefault" });
    EXPECT_EQ(sort.status, 0) << sort.err.toStdString();
    EXPECT_EQ(sort.out, QStringLiteral("3\n"));
    const CliRun list = cli({ "list", "--filter", "all" });
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("12/20/2026\t$9.00\tLarge"))) << list.out.toStdString();
    const CliRun pdf = cli({ "pdf" });
    EXPECT_EQ(pdf.status, 0) << pdf.err.toStdString();
    // A write needs space and has to fail openly, with a message, instead of seeming to succeed.
    const CliRun change = cli({ "settings", "set", "SortCriteriaDefault", "1" });
    EXPECT_EQ(change.status, 1);
    EXPECT_FALSE(change.err.isEmpty());
}

// Reports read settings that were never stored: on a full disk their defaults are used all
// the same, and the reports are written where those say.
TEST_F(CliTest, ReportsRunOnAFullDiskBeforeTheirSettingsWereStored)
{
    // Only the settings folder is put on the small file system. The reports go elsewhere and still
    // have room.
    const QString store = configHome() + QStringLiteral("/fendrix-expense");
    ASSERT_TRUE(QDir().mkpath(store));
    test::ScratchMount mount;
    if (const std::string refused = mount.mount(store, 512); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    added({ "--vendor", "Cafe", "--amount", "4.5", "--field1", "Meals" });
    // Unlike in the test before, no report has run yet, so the settings it reads have never been
    // stored.
    ASSERT_TRUE(mount.fill());
    for (const char* report : { "pdf", "xlsx" }) {
        const CliRun run = cli({ report });
        EXPECT_EQ(run.status, 0) << report << ": " << run.err.toStdString();
        // A report prints the path it wrote, which here comes from a default.
        EXPECT_TRUE(QFile::exists(run.out.trimmed())) << report << ": " << run.out.toStdString();
    }
    const CliRun company = cli({ "settings", "get", "CompanyName" });
    EXPECT_EQ(company.status, 0) << company.err.toStdString();
    EXPECT_EQ(company.out, QStringLiteral("My Company Name\n"));
}

TEST_F(CliTest, ExportsWriteWhereTheSettingsSay)
{
    added({ "--vendor", "Cafe", "--amount", "12.5", "--field1", "Meals" });
    added({ "--vendor", "Taxi", "--amount", "7.25", "--field1", "Transportation" });
    // The first bytes tell the formats apart: a PDF names its version, and a workbook is a ZIP
    // archive, which begins with PK.
    const struct {
        QStringList arguments;
        QString defaultName;
        QByteArray start;
    } cases[] = {
        { { "pdf" }, QStringLiteral("Expenses.PDF"), "%PDF-1.1" },
        { { "xlsx" }, QStringLiteral("ExpenseData.XLSX"), "PK" },
        { { "chart", "field1" }, QStringLiteral("ExpenseChart.XLSX"), "PK" },
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString path = documentsFolder() + QLatin1Char('/') + c.defaultName;
        EXPECT_EQ(run.out.trimmed(), path);
        EXPECT_TRUE(test::ReadFileBytes(path).startsWith(c.start)) << c.defaultName.toStdString();
    }
    // A path on the command line takes the place of the setting.
    const QString chosen = root() + QStringLiteral("/by-month.xlsx");
    EXPECT_EQ(cli({ "chart", "date", chosen }).status, 0);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(cli({ "chart", "weekday" }).status, 2);
    // A missing folder is not created; the export fails with 1.
    EXPECT_EQ(cli({ "pdf", root() + QStringLiteral("/no/such/folder/r.pdf") }).status, 1);
}

TEST_F(CliTest, MailWritesTheReportAndMailsItWithTheStoredSettings)
{
    added({ "--vendor", "Cafe", "--amount", "12.5", "--field1", "Meals" });
    // The sink has to be running before the first mail is sent. It collects the messages, so
    // nothing leaves the machine.
    test::SmtpSink sink(configHome());
    ASSERT_TRUE(sink.started());
    ASSERT_EQ(cli({ "settings", "set", "EmailAccount", test::kSinkAccount }).status, 0);
    ASSERT_EQ(cli({ "settings", "set", "EmailDestAddress", "boss@example.org" }).status, 0);
    // The first case takes the recipient from the settings. The second names two with --to,
    // separated by a semicolon, and they replace the stored one instead of joining it.
    const struct {
        QStringList arguments;
        QString report;
        QJsonArray to;
    } cases[] = {
        { { "mail", "pdf" }, QStringLiteral("Expenses.PDF"), { "boss@example.org" } },
        { { "mail", "xlsx", "--to", "a@example.org; b@example.org" }, QStringLiteral("ExpenseData.XLSX"),
            { "a@example.org", "b@example.org" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Counted before the run, so that exactly one new message is required and the last one is
        // known to be this round's.
        const qsizetype before = sink.messages().size();
        const CliRun run = cli(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString path = documentsFolder() + QLatin1Char('/') + c.report;
        EXPECT_EQ(run.out.trimmed(), path);
        ASSERT_EQ(sink.messages().size(), before + 1);
        const QJsonObject mail = test::ReadMail(sink.messages().last());
        EXPECT_EQ(mail[u"to"].toArray(), c.to);
        EXPECT_EQ(mail[u"subject"].toString(), QStringLiteral("Expense Report - Generated by Fendrix"));
        const QJsonObject file = mail[u"attachments"].toArray()[0].toObject();
        EXPECT_EQ(file[u"filename"].toString(), c.report);
        // The attachment has to equal the report on disk byte for byte.
        EXPECT_EQ(QByteArray::fromBase64(file[u"data"].toString().toLatin1()), test::ReadFileBytes(path));
    }
    // The --to of the second case was not stored.
    EXPECT_EQ(cli({ "settings", "get", "EmailDestAddress" }).out, QStringLiteral("boss@example.org\n"));
}

TEST_F(CliTest, MailThatCannotBeSentSaysWhyAndKeepsTheReport)
{
    added({ "--vendor", "Cafe", "--amount", "12.5" });
    // The second argument lists recipients that the sink refuses.
    test::SmtpSink sink(configHome(), { QStringLiteral("nobody@example.org") });
    ASSERT_TRUE(sink.started());
    const QString hint
        = QStringLiteral("Error: Failed to email file.  Have you configured email settings in Menu->Settings->Email?\n");
    // Three ways to fail: no account, a recipient that is no mail address, and a recipient the
    // server refuses. In the last case the mail program's own words come first; in all three the
    // hint about the settings ends the output.
    const struct {
        const char* account;
        QStringList arguments;
        QString err;
    } cases[] = {
        { "", { "mail", "pdf" }, hint },
        { test::kSinkAccount, { "mail", "pdf", "--to", "Anna Berg" }, hint },
        { test::kSinkAccount, { "mail", "pdf", "--to", "nobody@example.org" },
            QStringLiteral("Error: Failed to send email.\nmsmtp: ") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ASSERT_EQ(cli({ "settings", "set", "EmailAccount", c.account }).status, 0);
        // Removes the report of the round before, so the file found below was written by this run.
        QFile::remove(documentsFolder() + QStringLiteral("/Expenses.PDF"));
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.startsWith(c.err)) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(hint)) << run.err.toStdString();
        EXPECT_TRUE(test::ReadFileBytes(documentsFolder() + QStringLiteral("/Expenses.PDF")).startsWith("%PDF-1.1"));
        // Standard output stays empty, so a script does not take the path for a mailed report.
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_TRUE(sink.messages().isEmpty());
}

// A report that fails is named under the message, so the user knows which file is missing.
TEST_F(CliTest, AFailedExportNamesItsReport)
{
    added({ "--vendor", "Cafe", "--amount", "12.5", "--field1", "Meals" });
    // A font name the PDF export does not accept makes it fail before the disk matters.
    ASSERT_EQ(cli({ "settings", "set", "PDFBodyFont", "Comic" }).status, 0);
    // The workbooks' parts cannot be written where a file takes the Temp folder's name.
    test::WriteFileBytes(programFolder() + QStringLiteral("/Temp"), "not a folder");
    const struct {
        QStringList arguments;
        const char* text;
    } cases[] = {
        { { "pdf", root() + QStringLiteral("/r.pdf") }, "Error: Failed to export PDF." },
        { { "xlsx", root() + QStringLiteral("/r.xlsx") }, "Error: Failed to export XLSX." },
        { { "chart", "field1", root() + QStringLiteral("/c.xlsx") }, "Error: Failed to export XLSX." },
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, 1) << c.text;
        // The path stands on the line after the message; it is the last argument in each case.
        EXPECT_TRUE(run.err.contains(QStringLiteral("%1\n%2\n").arg(QLatin1String(c.text), c.arguments.last())))
            << run.err.toStdString();
    }
}

TEST_F(CliTest, ABackupRestoresIntoAnotherHome)
{
    added({ "--vendor", "Cafe", "--amount", "12.5", "--field1", "Snacks", "--date", "2020-01-01" });
    const QString hotel = added({ "--vendor", "Hotel", "--amount", "80", "--date", "2020-01-03" });
    const QString archive = root() + QStringLiteral("/expenses.fdx");
    ASSERT_EQ(cli({ "backup", archive }).status, 0);
    const QString before = cli({ "list", "--filter", "all" }).out;

    // Without the data folder the archive is the only source left, so an equal list proves that
    // the whole expense came from it.
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    ASSERT_EQ(cli({ "restore", archive }).status, 0);
    EXPECT_EQ(cli({ "list", "--filter", "all" }).out, before);

    // No keeps the expense already there and restores the one that is missing.
    ASSERT_TRUE(QFile::remove(dataFolder() + QLatin1Char('/') + hotel + QStringLiteral(".xp2")));
    const CliRun declined = cli({ "restore", archive, "--no-overwrite" });
    EXPECT_EQ(declined.status, 0) << declined.err.toStdString();
    EXPECT_TRUE(declined.err.contains(QStringLiteral("At least one expense in archive already exists.")));
    EXPECT_FALSE(declined.err.contains(QStringLiteral("Unable to restore backup file.")));
    EXPECT_EQ(cli({ "list", "--filter", "all" }).out, before);
    // The "y" goes into a pipe and is not read as an answer. The run still succeeds, because
    // declining to overwrite is no failure.
    EXPECT_EQ(cli({ "restore", archive }, "y\n").status, 0) << "not a terminal: answered No";
    EXPECT_EQ(cli({ "restore", archive, "--overwrite" }).status, 0);
    EXPECT_EQ(cli({ "restore", root() + QStringLiteral("/missing.fdx") }).status, 1);
}

TEST_F(CliTest, ContactsPrintsWhatTheReadersFindOnePerLine)
{
    const QString contacts = dataHome() + QStringLiteral("/contacts");
    // The space in the folder name checks that a path is taken whole from the setting.
    const QString calendars = root() + QStringLiteral("/My Calendars");
    // A missing folder is an error, not an empty list.
    EXPECT_EQ(cli({ "contacts", "names" }).status, 1) << "no contacts folder yet";
    ASSERT_TRUE(test::CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/contacts"), contacts));
    ASSERT_TRUE(test::CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/calendars"), calendars));
    ASSERT_EQ(cli({ "settings", "set", "CalendarFolder", calendars }).status, 0);

    // The line with a single blank is a card without a name: first name, blank, last name, both
    // empty. There are eight names but seven addresses, so the two lists cannot be paired line by
    // line. Attendees of one meeting share a line, and one of them is shown by address instead of
    // by name.
    const struct {
        const char* list;
        QString expected;
    } cases[] = {
        { "names", QString::fromUtf8("Gus Olsen\nDana Kim\nEmil Novak\nFarah Haddad\n \nAnn Lee\nBob Marsh\nCarla Díaz\n") },
        { "addresses",
            "gus@olsen.example\ndana@kim.example\nemil.novak@example.org\nfarah.haddad@example.net\nann.lee@example.com\n"
            "bob.marsh@example.com\ncarla.diaz@example.com\n" },
        { "meetings", "Dana Kim; Emil Novak\nFarah Haddad; Gus Olsen\nAnn Lee; Bob Marsh; carla.diaz@example.com\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const CliRun run = cli({ "contacts", c.list });
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.expected);
    }

    ASSERT_EQ(cli({ "settings", "set", "ContactsFolder", root() + QStringLiteral("/nowhere") }).status, 0);
    const CliRun missing = cli({ "contacts", "addresses" });
    EXPECT_EQ(missing.status, 1);
    // The message has to name the folder, so the user can see which setting is wrong.
    EXPECT_TRUE(missing.err.contains(root() + QStringLiteral("/nowhere"))) << missing.err.toStdString();
    EXPECT_TRUE(missing.out.isEmpty());
}

} // namespace
} // namespace fdx

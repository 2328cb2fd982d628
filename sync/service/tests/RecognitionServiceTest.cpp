/*
 * Loads the built recognition service as a shared library and runs it against a fake program. The
 * main test writes records, receipt images and flags into scratch folders, starts the service's
 * loop on a detached thread and waits for flags to disappear. The service reaches back through the
 * callbacks in FdxSyncContext, which share one FakeProgram under its lock. Folders, records and
 * planned failures are put in place before StartService, because the thread is never stopped or
 * joined afterwards. The death test ends whole processes while that thread is running.
 */
#include "core/ExpenseRecord.h"
#include "core/RecordFile.h"
#include "platform/Guid.h"
#include "platform/Registry.h"
#include "settings/SettingsStore.h"
#include "settings/SyncFlags.h"
#include "sync/FdxService.h"
#include "sync/service/generator/ReceiptGenerator.h"
#include "sync/service/tests/GuiForFonts.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>

using namespace fdx;

namespace {

// The program's side of the contract, played by the test: a collection of records the
// service finds by id, and every result it is sent.
struct FakeProgram {
    // Guards the fields below, since the callbacks run on the service's thread while the test
    // reads them on its own.
    std::mutex lock;
    std::map<std::string, FdxExpenseRecord> records;
    std::map<std::string, std::vector<std::string>> results;
    std::map<std::string, int> failuresToGive;
    // Counts lookups, failed ones included; ExitWhileTheServiceWorks uses it to see that the
    // service has begun.
    int finds = 0;
};

FakeProgram& Program()
{
    static FakeProgram* program = new FakeProgram; // outlives the service's thread
    return *program;
}

// Copies the id's bytes into a Guid, so its text matches the keys that Offer and ResultsFor build
// from a record's id.
std::string Key(const void* id)
{
    Guid guid;
    std::memcpy(&guid, id, sizeof guid);
    return GuidToRegistryForm(guid).toStdString();
}

FdxResult FindRecordById(const FdxExpenseId* id, FdxExpenseRecord** record)
{
    const std::lock_guard hold(Program().lock);
    ++Program().finds;
    // The pointer handed out stays valid after the lock is released, because adding entries to a
    // std::map does not move the existing ones.
    const auto found = Program().records.find(Key(id));
    if (found == Program().records.end())
        return FDX_E_FAIL;
    *record = &found->second;
    return FDX_S_OK;
}

FdxResult ApplyRecognitionResult(const FdxExpenseId* id, uint32_t, void*, void*, void*, void*, const char* result)
{
    const std::lock_guard hold(Program().lock);
    // Recorded before a refusal is decided, so a refused result counts too; that is why the taxi
    // expense ends up with two.
    Program().results[Key(id)].push_back(result);
    int& failures = Program().failuresToGive[Key(id)];
    if (failures > 0) {
        --failures;
        return FDX_E_FAIL;
    }
    return FDX_S_OK;
}

FdxExpenseRecord* RecordAtIndex(uint32_t)
{
    return nullptr;
}

FdxResult AppendRecordCopy(const FdxExpenseRecord*)
{
    return FDX_E_FAIL;
}

// Folders for the whole process: the service's thread is never stopped and keeps reading the
// settings store until the process ends, so they are never handed back before that.
void UseScratchFolders()
{
    // Both tests that use these folders set them up before writing records and starting the
    // service, so the two sides share the same settings. A second call in one process reuses the
    // folder.
    static QTemporaryDir* scratch = new QTemporaryDir;
    ASSERT_TRUE(scratch->isValid());
    qputenv("HOME", scratch->path().toUtf8());
    qputenv("XDG_DATA_HOME", (scratch->path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (scratch->path() + QStringLiteral("/config")).toUtf8());
}

// Gives each n an id of its own and a fixed date. The service number is not set here, and the
// expected results carry ExpenseID 0.
ExpenseRecord Expense(std::uint32_t n, const QString& vendor, std::int32_t whole, std::int32_t hundredths, bool pending)
{
    ExpenseRecord record = ZeroedRecord();
    std::copy(std::begin(kRecordMagic), std::end(kRecordMagic), record.magic);
    record.headerSize = kRecordHeaderSize;
    record.id.data1 = 0x51000000u + n;
    record.id.data2 = 0x1234;
    record.id.data3 = 0x4567;
    record.flags = pending ? kFlagRecognitionPending : 0;
    record.amountWhole = whole;
    record.amountHundredths = hundredths;
    record.date.year = 2026;
    record.date.month = 12;
    record.date.day = 24;
    SetRecordText(record.vendor, vendor);
    return record;
}

// Puts an expense where the service looks for it: the receipt image, when there is one, then the
// flag, then the program's collection. The collection gets the copy that was passed to
// WriteRecordWithImage, not the caller's record.
void Offer(const ExpenseRecord& record, const QByteArray& receipt, bool inCollection = true)
{
    ExpenseRecord written = record;
    if (!receipt.isEmpty()) {
        ASSERT_GE(WriteRecordWithImage(written, reinterpret_cast<const std::uint8_t*>(receipt.constData()),
                      static_cast<std::uint32_t>(receipt.size())),
            0);
    }
    ASSERT_GE(SetSyncFlag(record.id), 0);
    if (inCollection) {
        FdxExpenseRecord copy;
        // The service's interface and the program declare the record as separate types, so copying
        // the bytes across needs equal sizes.
        static_assert(sizeof copy == sizeof written);
        std::memcpy(&copy, &written, sizeof copy);
        const std::lock_guard hold(Program().lock);
        Program().records[GuidToRegistryForm(record.id).toStdString()] = copy;
    }
}

// Asks only whether the value exists, opening the key afresh on each call. A key that cannot be
// opened counts as not flagged.
bool Flagged(const Guid& id)
{
    RegKey sync;
    if (FAILED(OpenSettingsSubkey(u"Sync", false, sync)))
        return false;
    std::uint32_t size = 0;
    return sync.queryValue(GuidToRegistryForm(id), nullptr, nullptr, &size) == ERROR_SUCCESS;
}

std::vector<std::string> ResultsFor(const Guid& id)
{
    const std::lock_guard hold(Program().lock);
    return Program().results[GuidToRegistryForm(id).toStdString()];
}

// RTLD_NOW makes an unresolved function fail here rather than in the middle of a run. The handle
// is never closed, because the service's thread goes on running code from the library.
void* OpenService()
{
    return dlopen(FDX_SERVICE_PATH, RTLD_NOW | RTLD_LOCAL);
}

// As the program does: the loop started on a thread of its own, never joined.
bool StartService()
{
    void* service = OpenService();
    if (!service)
        return false;
    const auto syncLoop = reinterpret_cast<FdxSyncLoop>(dlsym(service, "SyncLoop"));
    if (!syncLoop)
        return false;
    // Static because the detached thread still holds its address after this function returns.
    static FdxSyncContext context {};
    context.findRecordById = FindRecordById;
    context.applyRecognitionResult = ApplyRecognitionResult;
    context.recordAtIndex = RecordAtIndex;
    context.appendRecordCopy = AppendRecordCopy;
    std::thread(syncLoop, &context).detach();
    return true;
}

int Finds()
{
    const std::lock_guard hold(Program().lock);
    return Program().finds;
}

TEST(RecognitionServiceTest, ExportsOnlyItsEntryPointAndVersion)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), { QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(FDX_SERVICE_PATH) });
    ASSERT_TRUE(nm.waitForFinished(30000));
    // The linker marks the ends of the image's sections with symbols of its own.
    const QStringList layout = { QStringLiteral("__bss_start"), QStringLiteral("_edata"), QStringLiteral("_end") };
    QStringList symbols;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString name = line.section(QLatin1Char(' '), -1);
        if (!layout.contains(name))
            symbols << name;
    }
    symbols.sort();
    EXPECT_EQ(symbols, (QStringList { QStringLiteral("SyncLoop"), QStringLiteral("VS_VERSION_INFO") }));

    void* service = OpenService();
    ASSERT_NE(service, nullptr) << dlerror();
    const auto* version = static_cast<const FdxVersionInfo*>(dlsym(service, "VS_VERSION_INFO"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->signature, FDX_VERSION_SIGNATURE);
    EXPECT_EQ(version->major, FDX_VERSION_MAJOR);
    EXPECT_EQ(version->minor, FDX_VERSION_MINOR);
    EXPECT_EQ(version->build, FDX_VERSION_PATCH);
    EXPECT_EQ(version->revision, FDX_VERSION_TWEAK);
}

// Flags in, results out, flags deleted: a readable receipt, a blank one, an expense without a
// receipt whose first result the program cannot apply, a flag left over from a result
// already applied, a flag for an expense the program does not hold, and a value under "Sync"
// that names no expense.
TEST(RecognitionServiceTest, FlaggedExpensesGetAResultAndLoseTheirFlag)
{
    test::EnsureFontApplication();
    UseScratchFolders();
    GeneratedReceipt readable;
    ASSERT_GE(GenerateReceipt(1, readable), 0);
    QByteArray blank;
    ASSERT_GE(GenerateBlankSlip(4, blank), 0);

    // Only the fourth record lacks the pending flag, and the fifth is kept out of the collection
    // when it is offered.
    const ExpenseRecord fromReceipt = Expense(1, QStringLiteral("[T.B.D.]"), 0, 0, true);
    const ExpenseRecord fromBlank = Expense(2, QStringLiteral("Lunch"), 12, 5, true);
    const ExpenseRecord noReceipt = Expense(3, QStringLiteral("Taxi"), -2, 50, true);
    const ExpenseRecord alreadyApplied = Expense(4, QStringLiteral("Done"), 1, 0, false);
    const ExpenseRecord notHeld = Expense(5, QStringLiteral("Gone"), 1, 0, true);
    Offer(fromReceipt, readable.jpeg);
    Offer(fromBlank, blank);
    Offer(noReceipt, {});
    Offer(alreadyApplied, {});
    Offer(notHeld, {}, false);
    RegKey sync;
    ASSERT_GE(OpenSettingsSubkey(u"Sync", true, sync), 0);
    const std::uint32_t zero = 0;
    ASSERT_EQ(sync.setValue(u"not an expense", REG_DWORD, &zero, sizeof zero), ERROR_SUCCESS);
    {
        const std::lock_guard hold(Program().lock);
        Program().failuresToGive[GuidToRegistryForm(noReceipt.id).toStdString()] = 1;
    }

    ASSERT_TRUE(StartService()) << dlerror();

    // The service reads at the lowest priority: on a busy machine its rounds take minutes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    // The flag of the expense the program does not hold is left out, since it is expected to stay.
    // Reaching the deadline only ends the wait; the checks below then report which flag is left.
    while ((Flagged(fromReceipt.id) || Flagged(fromBlank.id) || Flagged(noReceipt.id) || Flagged(alreadyApplied.id))
        && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));

    EXPECT_FALSE(Flagged(fromReceipt.id));
    EXPECT_EQ(ResultsFor(fromReceipt.id),
        std::vector<std::string> { "<ExpenseID>0</ExpenseID>\n<ExpenseDate>1/4/2025</ExpenseDate>\n"
                                   "<ExpenseAmount>53.48</ExpenseAmount>\n<ExpenseVendor>STARLIGHT CINEMA</ExpenseVendor>\n" });
    // Nothing can be read from the blank slip, so its result repeats the record's own date, amount
    // and vendor.
    EXPECT_FALSE(Flagged(fromBlank.id));
    EXPECT_EQ(ResultsFor(fromBlank.id),
        std::vector<std::string> { "<ExpenseID>0</ExpenseID>\n<ExpenseDate>12/24/2026</ExpenseDate>\n"
                                   "<ExpenseAmount>12.05</ExpenseAmount>\n<ExpenseVendor>Lunch</ExpenseVendor>\n" });
    const std::string taxi = "<ExpenseID>0</ExpenseID>\n<ExpenseDate>12/24/2026</ExpenseDate>\n"
                             "<ExpenseAmount>-1.50</ExpenseAmount>\n<ExpenseVendor>Taxi</ExpenseVendor>\n";
    EXPECT_FALSE(Flagged(noReceipt.id));
    // The first result was refused, so the flag stayed and the same text was sent again. The
    // amount is -2 + 0.50 = -1.50.
    EXPECT_EQ(ResultsFor(noReceipt.id), (std::vector<std::string> { taxi, taxi }));
    EXPECT_FALSE(Flagged(alreadyApplied.id));
    EXPECT_TRUE(ResultsFor(alreadyApplied.id).empty());
    EXPECT_TRUE(Flagged(notHeld.id));
    EXPECT_TRUE(ResultsFor(notHeld.id).empty());
    std::uint32_t size = 0;
    EXPECT_EQ(sync.queryValue(u"not an expense", nullptr, nullptr, &size), ERROR_SUCCESS);
}

// The program's process ends with the service's thread wherever it happens to be; the end
// must be a clean one: asleep between rounds, and in the middle of reading a receipt.
void ExitWhileTheServiceWorks(bool whileReading)
{
    test::EnsureFontApplication();
    UseScratchFolders();
    GeneratedReceipt receipt;
    if (FAILED(GenerateReceipt(2, receipt)))
        std::exit(2);
    Offer(Expense(9, QStringLiteral("[T.B.D.]"), 0, 0, true), receipt.jpeg);
    if (!StartService())
        std::exit(3);
    if (whileReading) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // A lookup shows that the service has taken up the expense; the further 150 ms give it
        // time to get into reading the receipt.
        while (Finds() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // std::exit runs exit handlers and static destructors while the detached thread is still
    // going, which is the moment under test.
    std::exit(0);
}

TEST(RecognitionServiceDeathTest, TheProcessEndsCleanlyWhateverTheServiceIsDoing)
{
    // In this style the child starts the test program again instead of only forking, which suits a
    // process that may already have other threads. The child therefore sets up its own application
    // and scratch folders.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileTheServiceWorks(false), ::testing::ExitedWithCode(0), "") << "asleep";
    EXPECT_EXIT(ExitWhileTheServiceWorks(true), ::testing::ExitedWithCode(0), "") << "reading a receipt";
}

} // namespace

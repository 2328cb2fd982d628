// The exports beside what a user would pick instead, on the same data in the same run:
// libharu for the PDF table, libxlsxwriter for the workbook, libzip and `zip -0` for the
// backup, `cp` of the data folder as the floor, and zlib's crc32 for the CRC.
#include "backup/SaveBackup.h"
#include "bench/ExportRecords.h"
#include "core/AppPaths.h"
#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "export/pdf/ExportPdfReport.h"
#include "export/xlsx/ExportXlsxData.h"
#include "export/zip/ZipWriter.h"
#include "settings/Money.h"
#include "settings/SettingsStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <hpdf.h>
#include <xlsxwriter.h>
#include <zip.h>
#include <zlib.h>

#include <map>
#include <random>

namespace {

using namespace fdx;

// Owns a temporary folder and remembers where the record files lie in it. File names are appended
// to dataFolder without a separator.
struct Home {
    std::unique_ptr<QTemporaryDir> dir;
    QString dataFolder;
};

// One program folder per (records, receipt size), made once and kept for the run.
const Home& HomeOf(int records, int receiptBytes)
{
    // The receipt size is part of the key, so folders with and without receipts never mix even at
    // the same record count.
    static std::map<std::pair<int, int>, Home> homes;
    Home& home = homes[{ records, receiptBytes }];
    if (!home.dir) {
        home.dir = std::make_unique<QTemporaryDir>();
        // Both variables must point into the new folder before the records are written and the
        // data folder is asked for, as these follow the environment.
        qputenv("XDG_DATA_HOME", home.dir->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.dir->path() + QStringLiteral("/config")).toUtf8());
        // A size of 0 stands for records without a receipt; otherwise the one picture is made once
        // and used for all records of the folder.
        const QByteArray receipt = receiptBytes > 0 ? bench::NoiseJpeg(receiptBytes) : QByteArray();
        bench::WriteExportRecords(records, receipt);
        QString pattern;
        bench::Require(GetAppFolderPattern(AppFolderKind::Data, false, pattern), "GetAppFolderPattern");
        home.dataFolder = pattern;
    }
    // Set on every call, since the benchmark before may have worked in another folder. Whoever
    // loads, exports or saves must have called HomeOf for its own folder last.
    qputenv("XDG_DATA_HOME", home.dir->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.dir->path() + QStringLiteral("/config")).toUtf8());
    return home;
}

// The list is initialised with the collection, so the collection has to be declared first: members
// are built in this order and destroyed in reverse.
struct Loaded {
    ExpenseCollection collection;
    ExpenseList list { collection };
};

// Returns the pair on the heap, so the collection keeps its address while the list is in use. The
// benchmarks call this before their timed loop, which leaves reading the record files out of the
// export figures.
std::unique_ptr<Loaded> LoadList(int records, int receiptBytes)
{
    HomeOf(records, receiptBytes);
    auto loaded = std::make_unique<Loaded>();
    bench::Require(loaded->collection.LoadAllRecords(), "LoadAllRecords");
    bench::Require(loaded->list.RebuildList(), "RebuildList");
    return loaded;
}

// Places output at the top of the temporary folder, so it is deleted together with the records at
// the end of the run.
QString OutputIn(const Home& home, const char* name)
{
    return home.dir->path() + QLatin1Char('/') + QLatin1String(name);
}

void BM_PdfSummary(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const auto loaded = LoadList(records, 0);
    const QString output = OutputIn(HomeOf(records, 0), "report.pdf");
    for (auto _ : state) {
        // A new writer for each pass, so that no pass adds to the document of the one before.
        // Creating and destroying it is timed, as it is for the libharu document.
        PdfWriter writer;
        bool shown = false;
        if (FAILED(ExportPdfReport(writer, loaded->list, output, {}, shown)))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// The document alone, written to memory: what the writer costs without the file system.
void BM_PdfSummaryToMemory(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const auto loaded = LoadList(records, 0);
    for (auto _ : state) {
        // Starts empty in each pass, so the cost of growing the array is part of the figure.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        PdfWriter writer;
        bool shown = false;
        if (FAILED(ExportPdfReport(writer, loaded->list, &buffer, {}, shown)))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// The same table with libharu: each row's six cells framed and filled like ours (a path of
// lines and corner curves, line and fill colours, fill and stroke) with their texts, 30 rows
// a page, without compression as ours has none.
void BM_PdfSummaryLibharu(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const auto loaded = LoadList(records, 0);
    const QByteArray output = QFile::encodeName(OutputIn(HomeOf(records, 0), "libharu.pdf"));
    // The last column has no width of its own, but its path and text calls are made like those of
    // the other five.
    const float widths[6] = { 86, 62, 233, 86, 147, 0 };
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_NONE);
        HPDF_Font font = HPDF_GetFont(pdf, "Times-Roman", nullptr);
        HPDF_Page page = nullptr;
        int row = 0;
        for (const ExpenseRecord* record : loaded->list.entries()) {
            if (row % 30 == 0) {
                // Starts a page at rows 0, 30, 60 and so on; 10 000 records give 334 pages, the
                // last one partly filled.
                page = HPDF_AddPage(pdf);
                HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
            }
            // PDF coordinates grow upwards, so later rows get smaller values: row 0 stands at 700,
            // row 29 at 120, and row 30 is back at 700 on the next page.
            const float y = 700.0f - float(row % 30) * 20.0f;
            AmountText amount;
            JoinAmount(amount, record->amountWhole, record->amountHundredths);
            bench::Require(FormatCurrencyText(amount), "FormatCurrencyText");
            // The texts are made inside the timed loop, because our export too has to turn each
            // record into text.
            const QByteArray cells[] = { QByteArray::number(record->date.month) + '/' + QByteArray::number(record->date.day),
                amount.text.toLatin1(), RecordText(record->vendor).toLatin1(), RecordText(record->field1).toLatin1(),
                RecordText(record->field2).toLatin1(), QByteArray(" ") };
            float x = 18;
            for (int c = 0; c < 6; ++c) {
                const float w = widths[c], h = 20, r = 4;
                HPDF_Page_SetLineWidth(page, 1);
                HPDF_Page_SetRGBStroke(page, 0, 0, 0);
                // Set again for every cell, since the text of the cell before has left its own
                // fill colour in the page's state.
                HPDF_Page_SetRGBFill(page, 1, 1, 1);
                // The outline runs clockwise from just below the top left corner. CurveTo2 takes
                // the current point as its first control point, so each corner needs only the
                // corner itself and the end of the curve.
                HPDF_Page_MoveTo(page, x, y + h - r);
                HPDF_Page_CurveTo2(page, x, y + h, x + r, y + h);
                HPDF_Page_LineTo(page, x + w - r, y + h);
                HPDF_Page_CurveTo2(page, x + w, y + h, x + w, y + h - r);
                HPDF_Page_LineTo(page, x + w, y + r);
                HPDF_Page_CurveTo2(page, x + w, y, x + w - r, y);
                HPDF_Page_LineTo(page, x + r, y);
                HPDF_Page_CurveTo2(page, x, y, x, y + r);
                // The path has to be closed and painted before BeginText, because libharu refuses
                // text calls while a path is open.
                HPDF_Page_ClosePathFillStroke(page);
                HPDF_Page_BeginText(page);
                HPDF_Page_SetFontAndSize(page, font, 10);
                HPDF_Page_SetRGBFill(page, 0.0f, 0.2f, 0.5f);
                HPDF_Page_TextOut(page, x + 3, y + 6, cells[c].constData());
                HPDF_Page_EndText(page);
                x += w;
            }
            ++row;
        }
        // libharu holds the document in memory until this call, so the file is written here in one
        // go. HPDF_Free then releases the pages and the font along with the document.
        HPDF_SaveToFile(pdf, output.constData());
        HPDF_Free(pdf);
    }
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_XlsxData(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const auto loaded = LoadList(records, 0);
    const QString output = OutputIn(HomeOf(records, 0), "data.xlsx");
    for (auto _ : state) {
        // The output path is the same in every pass, so from the second pass on the export meets
        // the workbook of the one before.
        bool shown = false;
        if (FAILED(ExportXlsxData(loaded->list, output, false, false, shown)))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// The same rows with libxlsxwriter: date, amount, vendor, the two fields, the description,
// and a SUM formula under them.
void BM_XlsxDataLibxlsxwriter(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const auto loaded = LoadList(records, 0);
    const QByteArray output = QFile::encodeName(OutputIn(HomeOf(records, 0), "libxlsxwriter.xlsx"));
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(output.constData());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Summary");
        lxw_row_t row = 0;
        for (const ExpenseRecord* record : loaded->list.entries()) {
            const QByteArray date = QByteArray::number(record->date.month) + '/' + QByteArray::number(record->date.day) + '/'
                + QByteArray::number(record->date.year);
            worksheet_write_string(sheet, row, 0, date.constData(), nullptr);
            // Whole units and hundredths become one number: 12 and 5 are written as 12.05.
            worksheet_write_number(sheet, row, 1, record->amountWhole + record->amountHundredths * 0.01, nullptr);
            worksheet_write_string(sheet, row, 2, RecordText(record->vendor).toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, row, 3, RecordText(record->field1).toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, row, 4, RecordText(record->field2).toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, row, 5, RecordText(record->description).toUtf8().constData(), nullptr);
            ++row;
        }
        // After the loop row is the number of records, and also the zero-based index of the first
        // free row. Three records give =SUM(B1:B3), written at index 3, which is cell B4.
        const QByteArray sum = "=SUM(B1:B" + QByteArray::number(row) + ")";
        worksheet_write_formula(sheet, row, 1, sum.constData(), nullptr);
        // Writes the file and frees the workbook and its sheet, so neither pointer may be used
        // afterwards.
        workbook_close(workbook);
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// Shared by all backup and copy benchmarks, so they work on the same folder for a given record
// count.
constexpr int kReceiptBytes = 200 * 1024;

void BM_Backup(benchmark::State& state)
{
    const Home& home = HomeOf(static_cast<int>(state.range(0)), kReceiptBytes);
    const QString output = OutputIn(home, "backup.fdx");
    for (auto _ : state) {
        // From the second pass on an archive already stands at the path, so the time includes
        // replacing it.
        if (FAILED(SaveBackup(output)))
            state.SkipWithError("backup failed");
    }
    // Every backup and copy benchmark counts the same bytes per record, which makes their rates
    // comparable: 1000 records are 205 672 000 bytes a pass.
    state.SetBytesProcessed(state.iterations() * state.range(0) * (kReceiptBytes + 872));
}

void BM_BackupLibzip(benchmark::State& state)
{
    const Home& home = HomeOf(static_cast<int>(state.range(0)), kReceiptBytes);
    const QByteArray output = QFile::encodeName(OutputIn(home, "libzip.zip"));
    // Listed once before the loop, so the libzip figure does not include reading the directory.
    const QStringList names = QDir(home.dataFolder).entryList(QDir::Files);
    for (auto _ : state) {
        int error = 0;
        // ZIP_TRUNCATE drops the entries of the previous pass; without it the archive would be
        // opened for changes.
        zip_t* archive = zip_open(output.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const QString& name : names) {
            // Start 0 and length -1 take the file from its beginning to its end. The source only
            // describes the file at this point, so the file must still be there when the archive
            // is closed.
            zip_source_t* source = zip_source_file(archive, QFile::encodeName(home.dataFolder + name).constData(), 0, -1);
            const zip_int64_t index = zip_file_add(archive, name.toLatin1().constData(), source, ZIP_FL_OVERWRITE);
            // Stores the entries uncompressed like our backup, as libzip would otherwise deflate
            // them by default.
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        // The record files are read and the archive is written here, so most of the pass is spent
        // in this call.
        zip_close(archive);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (kReceiptBytes + 872));
}

// Times a whole child process from its start to its exit. The wait has no time limit, and a
// program that cannot be started counts as a failure just like a non-zero exit code. The
// throughput assumes that range(0) is the number of records in the folder.
void RunCommand(benchmark::State& state, const QString& program, const QStringList& arguments, const QString& directory)
{
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(directory);
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("command failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (kReceiptBytes + 872));
}

void BM_BackupZipCommand(benchmark::State& state)
{
    const Home& home = HomeOf(static_cast<int>(state.range(0)), kReceiptBytes);
    const QString output = OutputIn(home, "zip-command.zip");
    QFile::remove(output);
    // The shell is needed for the file pattern and for joining the two commands; the pattern is
    // expanded in the data folder, the working directory. The archive is removed in every pass
    // because zip would update an existing one. -0 stores without compression, -j leaves out the
    // folder names and -X the extra file attributes.
    RunCommand(state, QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("rm -f '%1' && zip -0 -q -X -j '%1' ./*").arg(output) }, home.dataFolder);
}

void BM_CopyDataFolder(benchmark::State& state)
{
    const Home& home = HomeOf(static_cast<int>(state.range(0)), kReceiptBytes);
    const QString copy = OutputIn(home, "copy");
    // The old copy has to go first: cp -r into an existing folder would put the new copy inside
    // it. From the second pass on this removal is part of the time.
    RunCommand(state, QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("rm -rf '%1' && cp -r '%2' '%1'").arg(copy, home.dataFolder) }, home.dataFolder);
}

// The floor for a backup that must survive a power cut: the copy, then flushed to the disk
// as the backup's archive is before it takes the place of an earlier one.
void BM_CopyDataFolderAndSync(benchmark::State& state)
{
    // Uses the same target as BM_CopyDataFolder, whose leftover copy is removed by the first pass.
    const Home& home = HomeOf(static_cast<int>(state.range(0)), kReceiptBytes);
    const QString copy = OutputIn(home, "copy");
    RunCommand(state, QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("rm -rf '%1' && cp -r '%2' '%1' && sync -f '%1'").arg(copy, home.dataFolder) },
        home.dataFolder);
}

std::vector<std::uint8_t> CrcInput()
{
    std::vector<std::uint8_t> bytes(16 * 1024 * 1024);
    // The fixed seed gives both CRC benchmarks the same 16 MiB, in every run. The cast keeps the
    // low eight bits of each random number.
    std::mt19937 random(3);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

void BM_Crc32(benchmark::State& state)
{
    // Static because the library may call this function several times while it looks for a
    // suitable number of iterations; the input is then made only once.
    static const std::vector<std::uint8_t> bytes = CrcInput();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32(0, bytes.data(), bytes.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_Crc32Zlib(benchmark::State& state)
{
    static const std::vector<std::uint8_t> bytes = CrcInput();
    // zlib takes its length as uInt, which 16 MiB fits easily.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_PdfSummary)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfSummaryToMemory)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfSummaryLibharu)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxData)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxDataLibxlsxwriter)->Arg(10000)->Unit(benchmark::kMillisecond);
// Real time is used for the copies and backups because the CPU time of this process would miss the
// work of child processes and the waiting for the disk.
BENCHMARK(BM_CopyDataFolder)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyDataFolderAndSync)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Backup)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackupLibzip)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackupZipCommand)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Crc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32Zlib)->Unit(benchmark::kMillisecond);

} // namespace

// The JPEG writer of the test pictures is a Qt plugin, which needs an application object.
int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, since they make the pictures on their first call to
    // HomeOf with a receipt size. It outlives them all, as it is destroyed only when main returns.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

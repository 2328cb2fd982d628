// Receipt recognition: the time to read one generated 1200 x 1600 photograph on one core, and
// how many vendors, dates and totals come out right over a set of them, beside Tesseract
// given the same photographs as they are.

#include "sync/service/ReceiptReader.h"
#include "sync/service/generator/ReceiptGenerator.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace fdx;

namespace {

// Used when the last command-line argument is not a positive number, so the set is then seeds 1 to
// 100.
constexpr std::uint32_t kReceiptCount = 100;

// main fills the set before any benchmark runs and it is only read afterwards, so the timing and
// the scoring see the same photographs. It must not be empty: BM_ReadReceipt takes an index modulo
// its size and PrintScore divides by it.
std::vector<GeneratedReceipt>& Receipts()
{
    static std::vector<GeneratedReceipt> receipts;
    return receipts;
}

// Trims the ends, collapses runs of white space and folds case, so "  ACME   Shop" and "Acme shop"
// compare equal.
QString Normalised(const std::string& text)
{
    return QString::fromStdString(text).simplified().toCaseFolded();
}

// The tally of one reader over the whole set. tipTotals counts those of tipReceipts whose total
// was right, and seconds is a sum that PrintScore turns into a mean.
struct Score {
    std::vector<std::string> misses;
    int vendors = 0;
    int dates = 0;
    int totals = 0;
    int tipReceipts = 0;
    int tipTotals = 0;
    double seconds = 0;
    double slowest = 0;
};

// Vendors are compared leniently through Normalised, but a date needs all three parts right and a
// total must match character for character: "12.5" against "12.50" is a miss.
void Count(std::size_t index, const ReceiptTruth& truth, const ReceiptFields& fields, Score& score)
{
    const bool vendor = Normalised(fields.vendor) == truth.vendor.simplified().toCaseFolded();
    const bool date = fields.month == truth.month && fields.day == truth.day && fields.year == truth.year;
    const bool total = QString::fromStdString(fields.total) == truth.total;
    if (!vendor || !date || !total) {
        // snprintf cuts a longer line to 299 characters and the terminator. The number printed is
        // also the receipt's seed, since main adds them in order from seed 1.
        char line[300];
        std::snprintf(line, sizeof line, "receipt %zu: read \"%s\" %d/%d/%d \"%s\", printed \"%s\" %d/%d/%d \"%s\"", index + 1,
            fields.vendor.c_str(), fields.month, fields.day, fields.year, fields.total.c_str(), qPrintable(truth.vendor),
            truth.month, truth.day, truth.year, qPrintable(truth.total));
        score.misses.push_back(line);
    }
    score.vendors += vendor ? 1 : 0;
    score.dates += date ? 1 : 0;
    score.totals += total ? 1 : 0;
    score.tipReceipts += truth.hasSuggestedTip ? 1 : 0;
    score.tipTotals += truth.hasSuggestedTip && total ? 1 : 0;
}

// Read is any callable that takes the bytes, their length and the fields, and returns an HRESULT.
// The first failed read ends the run with a partly filled score, which main then does not print.
template <typename Read>
bool ScoreAll(Read read, Score& score)
{
    for (std::size_t i = 0; i < Receipts().size(); ++i) {
        const GeneratedReceipt& receipt = Receipts()[i];
        ReceiptFields fields;
        // The clock covers the read alone; comparing the fields in Count is left out.
        const auto start = std::chrono::steady_clock::now();
        const HRESULT hr = read(reinterpret_cast<const std::uint8_t*>(receipt.jpeg.constData()),
            static_cast<std::size_t>(receipt.jpeg.size()), fields);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        score.seconds += seconds;
        score.slowest = std::max(score.slowest, seconds);
        if (FAILED(hr))
            return false;
        Count(i, receipt.truth, fields, score);
    }
    return true;
}

void PrintScore(const char* name, const Score& score)
{
    const double count = static_cast<double>(Receipts().size());
    std::printf("%-22s vendor %5.1f %%  date %5.1f %%  total %5.1f %%  (tip receipts %d/%d)  mean %.2f s, slowest %.2f s\n", name,
        100.0 * score.vendors / count, 100.0 * score.dates / count, 100.0 * score.totals / count, score.tipTotals,
        score.tipReceipts, score.seconds / count, score.slowest);
}

void BM_ReadReceipt(benchmark::State& state)
{
    // Opened once outside the loop, so loading the language data is not part of the time per
    // receipt.
    ReceiptReader reader;
    if (FAILED(reader.open())) {
        state.SkipWithError("no language data");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        // Wraps round a short set: with 5 receipts the 20 iterations read each one four times,
        // with 100 they read the first 20.
        const GeneratedReceipt& receipt = Receipts()[next++ % Receipts().size()];
        ReceiptFields fields;
        const HRESULT hr = reader.read(reinterpret_cast<const std::uint8_t*>(receipt.jpeg.constData()),
            static_cast<std::size_t>(receipt.jpeg.size()), fields);
        benchmark::DoNotOptimize(hr);
    }
}
BENCHMARK(BM_ReadReceipt)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // One core: Tesseract's OpenMP threads limited to one, the process pinned to one CPU.
    // OpenMP reads its limit when it is loaded, before main, so the program starts itself
    // again with the limit set; pinned threads that it does not limit would spin on one CPU.
    if (!std::getenv("OMP_THREAD_LIMIT")) {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        // The restarted program finds the variable set and skips this branch, so it restarts only
        // once. execv returns only when it fails.
        execv("/proc/self/exe", argv);
        std::perror("restarting with OMP_THREAD_LIMIT=1");
        return 1;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0)
        std::fprintf(stderr, "could not pin to one CPU; figures are for the whole machine\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    // atoi gives 0 for an option such as --benchmark_filter=x, which falls back to the default; a
    // last argument of 25 gives 25 receipts.
    const std::uint32_t count
        = argc > 1 && std::atoi(argv[argc - 1]) > 0 ? static_cast<std::uint32_t>(std::atoi(argv[argc - 1])) : kReceiptCount;
    for (std::uint32_t seed = 1; seed <= count; ++seed) {
        GeneratedReceipt receipt;
        if (FAILED(GenerateReceipt(seed, receipt))) {
            std::fprintf(stderr, "could not generate receipt %u\n", seed);
            return 1;
        }
        Receipts().push_back(std::move(receipt));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    ReceiptReader reader;
    Score ours;
    Score plain;
    Score plainBlock;
    // The layout is captured by value because the returned lambda outlives this call; the reader
    // is main's own and outlives both.
    const auto plainWith = [&reader](ReceiptReader::PlainLayout layout) {
        return [&reader, layout](const std::uint8_t* bytes, std::size_t length, ReceiptFields& fields) {
            return reader.readPlain(bytes, length, layout, fields);
        };
    };
    if (!ScoreAll([&reader](const std::uint8_t* bytes, std::size_t length,
                      ReceiptFields& fields) { return reader.read(bytes, length, fields); },
            ours)
        || !ScoreAll(plainWith(ReceiptReader::PlainLayout::Automatic), plain)
        || !ScoreAll(plainWith(ReceiptReader::PlainLayout::SingleBlock), plainBlock)) {
        std::fprintf(stderr, "a receipt could not be read\n");
        return 1;
    }
    std::printf("\nField accuracy over %zu generated receipts:\n", Receipts().size());
    PrintScore("prepared (ours)", ours);
    PrintScore("plain Tesseract", plain);
    PrintScore("plain, single block", plainBlock);
    std::printf("\nWhat the prepared reading missed:\n");
    // Each score collects its misses, but only those of the prepared reading are listed.
    for (const std::string& miss : ours.misses)
        std::printf("  %s\n", miss.c_str());
    return 0;
}

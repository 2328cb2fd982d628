// Loading, sorting and filtering the expense collection at 1 000 to 100 000 record files,
// beside the floor of merely opening each file and reading its header.
#include "bench/BenchRecords.h"
#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <unistd.h>

namespace {

using namespace fdx;

// One data folder per size, made once and kept for the whole run.
const QStringList& DataFolderOf(int records)
{
    // Both maps are keyed by the record count and live until the program ends, when each
    // QTemporaryDir deletes its folder.
    static std::map<int, std::unique_ptr<QTemporaryDir>> homes;
    static std::map<int, QStringList> paths;
    auto& home = homes[records];
    if (!home) {
        home = std::make_unique<QTemporaryDir>();
        // Has to be set before the records are written and listed, as both work on the current
        // data folder.
        qputenv("XDG_DATA_HOME", home->path().toUtf8());
        bench::WriteListRecords(records);
        bench::Require(EnumerateRecordFiles(paths[records]), "EnumerateRecordFiles");
    }
    // Repeated for a folder that already exists, because a call for another size may have moved
    // the variable since. Benchmarks that ignore the returned paths still need this call to choose
    // what LoadAllRecords reads.
    qputenv("XDG_DATA_HOME", home->path().toUtf8());
    return paths[records];
}

void BM_OpenAndReadHeaders(benchmark::State& state)
{
    const QStringList& paths = DataFolderOf(static_cast<int>(state.range(0)));
    // The names are encoded before the timed loop, which leaves only open, read and close in the
    // figure.
    std::vector<QByteArray> native;
    for (const QString& path : paths)
        native.push_back(QFile::encodeName(path));
    char header[kRecordHeaderSize];
    for (auto _ : state) {
        for (const QByteArray& path : native) {
            const int fd = ::open(path.constData(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, header, sizeof header));
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadAllRecordsAndRebuild(benchmark::State& state)
{
    DataFolderOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built anew in each pass so that every load starts from nothing; destroying both objects
        // is therefore part of the time.
        ExpenseCollection collection;
        ExpenseList list(collection);
        if (FAILED(collection.LoadAllRecords()) || FAILED(list.RebuildList()))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadedCollectionMemory(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    DataFolderOf(records);
    double bytes = 0;
    for (auto _ : state) {
        // uordblks is the number of bytes malloc has in use. The second reading is taken while the
        // collection and the list are still alive, so the difference is what they hold.
        const std::size_t before = mallinfo2().uordblks;
        ExpenseCollection collection;
        ExpenseList list(collection);
        bench::Require(collection.LoadAllRecords(), "LoadAllRecords");
        bench::Require(list.RebuildList(), "RebuildList");
        bytes = static_cast<double>(mallinfo2().uordblks - before);
    }
    state.counters["bytes"] = bytes;
    // A ratio of 1 would mean no more memory than the bare headers; 1.5 means half a header more
    // for each record. The double keeps the product out of int arithmetic.
    state.counters["ratio_to_headers"] = bytes / (records * double(kRecordHeaderSize));
}

// Loads the 100 000 records in SetUp, outside the timed loops, so sorting and filtering are
// measured without the load.
class LoadedList : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        DataFolderOf(100000);
        m_collection = std::make_unique<ExpenseCollection>();
        m_list = std::make_unique<ExpenseList>(*m_collection);
        bench::Require(m_collection->LoadAllRecords(), "LoadAllRecords");
        bench::Require(m_list->RebuildList(), "RebuildList");
    }
    void TearDown(const benchmark::State&) override
    {
        // The list was built on the collection, so it goes first.
        m_list.reset();
        m_collection.reset();
    }

protected:
    std::unique_ptr<ExpenseCollection> m_collection;
    std::unique_ptr<ExpenseList> m_list;
};

BENCHMARK_DEFINE_F(LoadedList, SortList)(benchmark::State& state)
{
    m_list->sortCriterion = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        // Turning the direction round in each pass keeps SortList from being handed a list that is
        // already in the order asked for.
        m_list->ascending = !m_list->ascending;
        bench::Require(m_list->SortList(), "SortList");
    }
}

BENCHMARK_DEFINE_F(LoadedList, FilterList)(benchmark::State& state)
{
    for (auto _ : state) {
        // Filtering starts from the full list in every pass. The rebuild that restores it, under
        // kFilterAll, is kept out of the time, and the criterion under test is set only after it.
        state.PauseTiming();
        m_list->filterCriterion = kFilterAll;
        bench::Require(m_list->RebuildList(), "RebuildList");
        m_list->filterCriterion = static_cast<std::uint32_t>(state.range(0));
        state.ResumeTiming();
        bench::Require(m_list->FilterList(), "FilterList");
    }
}

BENCHMARK(BM_OpenAndReadHeaders)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllRecordsAndRebuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedCollectionMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
// DenseRange takes every integer from the first to the last, both included, so the criteria
// between these two constants must be consecutive.
BENCHMARK_REGISTER_F(LoadedList, SortList)->DenseRange(kSortByMerchant, kSortByAmount)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(LoadedList, FilterList)->DenseRange(kFilterToday, kFilterThisYear)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, which must stand outside the unnamed namespace to be found by the linker.
BENCHMARK_MAIN();

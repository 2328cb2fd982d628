#include "app/ExpenseLoading.h"

#include "core/AppPaths.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"

#include <QStringList>

namespace fdx {

namespace {

QString CodeText(HRESULT hr)
{
    return QStringLiteral("0x")
        + QString::number(static_cast<std::uint32_t>(hr), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

// The load reports only its result, so the file that stopped it is found by reading the
// files again in the same order; this runs only on the way to a failed start.
QString DescribeLoadFailure(HRESULT loaded)
{
    QString folder;
    // Only names the folder in the message; an empty name still leaves the code to read.
    (void)GetAppFolderPattern(AppFolderKind::Data, false, folder);
    QStringList paths;
    const HRESULT listed = EnumerateRecordFiles(paths);
    if (FAILED(listed))
        return QStringLiteral("the record files in %1 could not be listed (%2)").arg(folder, CodeText(listed));
    for (const QString& path : std::as_const(paths)) {
        ExpenseRecord record = ZeroedRecord();
        const HRESULT read = ReadExpenseRecord(path, record);
        if (FAILED(read) && read != E_RECORD_TRUNCATED)
            return QStringLiteral("the record file %1 could not be read (%2)").arg(path, CodeText(read));
    }
    return QStringLiteral("the expenses in %1 could not be read (%2)").arg(folder, CodeText(loaded));
}

} // namespace

HRESULT LoadExpenses(ExpenseCollection& collection, ExpenseList& list, QString& failure)
{
    const HRESULT loaded = collection.LoadAllRecords();
    if (FAILED(loaded)) {
        failure = DescribeLoadFailure(loaded);
        return loaded;
    }
    const HRESULT built = list.RebuildList();
    if (FAILED(built))
        failure = QStringLiteral("the expense list could not be built (%1)").arg(CodeText(built));
    return built;
}

} // namespace fdx

// Draws the expense list with a dozen expenses, one of them selected and one waiting for
// recognition, at 480 pixels wide, so the rows can be checked by eye after a change.
// Usage: fdx_expense_list_picture [file]

#include "ExpenseListModel.h"
#include "ExpenseRowDelegate.h"
#include "ExpenseRowPainter.h"
#include "RecordBuilders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListView>

#include <cstdio>

namespace {

struct Expense {
    const char16_t* vendor;
    std::uint16_t month, day;
    std::int32_t whole, hundredths;
    bool pending;
};
const Expense kExpenses[] = {
    { u"Corner Cafe", 12, 22, 12, 50, false },
    { u"Grand Hotel Riverside", 12, 21, 1234, 5, false },
    { u"City Taxi", 12, 20, 23, 80, true },
    { u"", 12, 19, 0, 0, false },
    { u"Airport Parking", 12, 18, 45, 0, false },
    { u"Office Supplies & Co", 12, 16, 89, 99, false },
    { u"Train Ticket", 12, 15, 64, 20, false },
    { u"Bistro Lunch", 12, 12, 31, 75, false },
    { u"Conference Fee", 12, 9, 450, 0, false },
    { u"Fuel Station", 12, 6, 58, 10, false },
    { u"Bookshop", 12, 3, 19, 95, false },
    { u"Phone Bill", 12, 1, 39, 0, false },
};
constexpr int kSelectedRow = 1;
constexpr int kWidth = 480;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_EXPENSE_LIST_PICTURE);

    fdx::ExpenseCollection collection;
    std::uint32_t n = 0;
    for (const Expense& expense : kExpenses) {
        fdx::ExpenseRecord record = fdx::test::MakeRecord(
            ++n, QString::fromUtf16(expense.vendor), 2026, expense.month, expense.day, expense.whole, expense.hundredths);
        record.flags = expense.pending ? fdx::kFlagRecognitionPending : 0;
        if (fdx::FAILED(collection.AppendRecordCopy(record)))
            return 1;
    }
    fdx::ExpenseList list(collection);
    if (fdx::FAILED(list.RebuildList()))
        return 1;

    fdx::ExpenseListModel model(list);
    fdx::ExpenseRowDelegate delegate;
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setUniformItemSizes(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(kWidth, fdx::ExpenseRowPainter::kRowHeight * static_cast<int>(std::size(kExpenses)) + 2 * view.frameWidth());
    view.setCurrentIndex(model.index(kSelectedRow));
    view.show();

    const QImage picture = view.grab().toImage();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

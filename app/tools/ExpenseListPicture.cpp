// Draws the expense list with a dozen expenses, one of them selected and one waiting for
// recognition, at 480 pixels wide, so the rows can be checked by eye after a change.
// Usage: fdx_expense_list_picture [file]

#include "app/ExpenseListModel.h"
#include "app/ExpenseRowDelegate.h"
#include "app/ExpenseRowPainter.h"
#include "app/tools/SampleExpenses.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListView>

#include <cstdio>

namespace {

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
    if (fdx::FAILED(fdx::tools::AddSampleExpenses(collection)))
        return 1;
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
    view.resize(kWidth, fdx::ExpenseRowPainter::kRowHeight * fdx::tools::kSampleExpenseCount + 2 * view.frameWidth());
    view.setCurrentIndex(model.index(kSelectedRow));
    view.show();

    const QImage picture = view.grab().toImage();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

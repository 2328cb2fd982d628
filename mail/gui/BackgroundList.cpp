#include "mail/gui/BackgroundList.h"

#include <QThread>

#include <memory>

namespace fdx {

void ListInBackground(QObject* receiver, TextLister list, std::function<void(HRESULT, const QStringList&)> done)
{
    struct Found {
        HRESULT result = E_FAIL;
        QStringList texts;
    };
    auto found = std::make_shared<Found>();
    // No parent: the thread must outlive a receiver that goes while it still reads.
    QThread* thread = QThread::create([list = std::move(list), found] { found->result = list(found->texts); });
    QObject::connect(
        thread, &QThread::finished, receiver, [found, done = std::move(done)] { done(found->result, found->texts); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace fdx

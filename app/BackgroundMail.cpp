#include "app/BackgroundMail.h"

#include "app/WaitCursor.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace fdx {

MailOutcome SendOffGuiThread(const std::function<MailOutcome()>& send)
{
    const WaitCursor wait;
    MailOutcome outcome;
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create([&] { outcome = send(); }));
    // Queued to this thread, so a send that ends before the loop runs still ends it.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    return outcome;
}

} // namespace fdx

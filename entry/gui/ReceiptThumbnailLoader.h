#pragma once

#include "entry/gui/ExpenseEditor.h"

#include <QImage>
#include <QObject>
#include <QRect>

#include <functional>
#include <thread>

namespace fdx {

// What a load of the stored receipt found.
struct ReceiptThumbnail {
    ReceiptButtonState state = ReceiptButtonState::ReceiptNone;
    QImage image; // the decoded receipt at full size, in ReceiptShown only
    QRect visible; // the whole image: (0, 0) to (width − 1, height − 1)
};

// Reads and decodes the receipt of the record file of `id`: no bytes (or none readable)
// give ReceiptNone, bytes that do not decode ReceiptBusy, a picture ReceiptShown.
ReceiptThumbnail LoadReceiptThumbnail(const ExpenseId& id);

// Runs LoadReceiptThumbnail on a worker thread and hands the result to `done` on the thread
// of `receiver`, through its event queue. Destroying the loader waits for a running load,
// so the receiver must outlive the loader: a result still queued when the receiver is
// deleted is dropped with the receiver's other events.
class ReceiptThumbnailLoader {
public:
    using Done = std::function<void(const ReceiptThumbnail&)>;

    ReceiptThumbnailLoader() = default;
    ReceiptThumbnailLoader(const ReceiptThumbnailLoader&) = delete;
    ReceiptThumbnailLoader& operator=(const ReceiptThumbnailLoader&) = delete;
    ~ReceiptThumbnailLoader();

    // Waits for the previous load, if any, then starts a new one.
    void start(const ExpenseId& id, QObject* receiver, Done done);
    void wait();

private:
    std::thread m_thread;
};

} // namespace fdx

/*
 * Loads a stored receipt on a worker thread and posts the result to the receiver's event queue, so
 * `done` never runs on the worker. One thread member serves all loads, which therefore run one
 * after another.
 */
#include "entry/gui/ReceiptThumbnailLoader.h"

#include "core/RecordFile.h"
#include "images/ImageCodec.h"
#include "platform/MallocBlock.h"

#include <QMetaObject>

namespace fdx {

ReceiptThumbnail LoadReceiptThumbnail(const ExpenseId& id)
{
    ReceiptThumbnail result;
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    const HRESULT hr = ReadJPEGFromCache(id, bytes, length);
    // Takes over the block before the checks, so that every return below releases it.
    const MallocBlock owned(bytes);
    if (FAILED(hr) || !bytes || length == 0)
        return result;
    QImage decoded;
    QImage bitmap;
    if (FAILED(CreateImageFromJpeg(bytes, length, decoded)) || FAILED(RenderImageToBitmap(decoded, bitmap))) {
        // The bytes are there but make no picture: the hourglass stays.
        result.state = ReceiptButtonState::ReceiptBusy;
        return result;
    }
    result.state = ReceiptButtonState::ReceiptShown;
    result.visible = QRect(0, 0, bitmap.width(), bitmap.height());
    result.image = std::move(bitmap);
    return result;
}

ReceiptThumbnailLoader::~ReceiptThumbnailLoader()
{
    wait();
}

void ReceiptThumbnailLoader::start(const ExpenseId& id, QObject* receiver, Done done)
{
    // Assigning to a std::thread that is still joinable ends the program, so the earlier one is
    // joined first; the caller blocks until that load is finished.
    wait();
    m_thread = std::thread([id, receiver, done = std::move(done)] {
        ReceiptThumbnail result = LoadReceiptThumbnail(id);
        QMetaObject::invokeMethod(
            receiver, [done, result = std::move(result)] { done(result); }, Qt::QueuedConnection);
    });
}

void ReceiptThumbnailLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace fdx

#pragma once

#include "platform/HResult.h"

#include <QStringList>

#include <functional>

class QObject;

namespace fdx {

// Reads a list of texts, such as the mail accounts or the contacts' addresses.
using TextLister = std::function<HRESULT(QStringList&)>;

// Runs `list` on a thread of its own and hands what it found to `done` on the receiver's
// thread. Nothing waits for the thread: a receiver destroyed before the list is read never
// hears of it, and the thread cleans up after itself.
void ListInBackground(QObject* receiver, TextLister list, std::function<void(HRESULT, const QStringList&)> done);

} // namespace fdx

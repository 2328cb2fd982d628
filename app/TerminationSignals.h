#pragma once

#include "platform/HResult.h"

#include <QObject>

class QSocketNotifier;

namespace fdx {

// Turns SIGTERM and SIGINT into a Qt signal on the GUI thread, so that a stop asked for by
// the session or the terminal closes the window the normal way and its settings are written.
// The handler only writes a byte into a socket pair, the one thing safe to do in it; one
// instance at a time.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~TerminationSignals() override;

    [[nodiscard]] HRESULT install();

signals:
    void terminationRequested();

private:
    void drain();

    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
};

} // namespace fdx

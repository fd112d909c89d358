// SIGTERM, SIGINT and SIGHUP (a session that ends, kill, Ctrl+C in a terminal, a terminal that
// closes) as an event of the interface thread, so that the program ends through its own shutdown,
// settings saved, instead of at once. The handlers only write the signal's number to a pipe; a
// socket notifier on the pipe's reading end turns it into endRequested.
#pragma once

#include <QObject>

class QSocketNotifier;

class CEndSignals : public QObject {
    Q_OBJECT
public:
    explicit CEndSignals(QObject* pParent = nullptr);
    ~CEndSignals() override;  // the signals' default actions come back

    // Installs the handlers; until then the signals end the program as they always do, which is
    // right while there is no window whose settings could be lost. Idempotent.
    void Watch();

    // The first of the signals that came since Forget, 0 before one came. Set by the handler
    // itself, so it holds before the loop has come round: a write that the signal ended (xorriso
    // of the same process group ends of it too) may be over before endRequested is seen.
    static int Arrived();
    static void Forget();

Q_SIGNALS:
    void endRequested();

private:
    void OnReadable();

    QSocketNotifier* m_pNotifier = nullptr;
    bool m_bWatching = false;
};

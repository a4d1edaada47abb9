#pragma once
#include <QApplication>

namespace plat {

// The application object: an exception that escapes any event handler is reported through the
// standard error dialog instead of ending the program.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

// The process's allocator policy, set once at start-up before anything is allocated in earnest:
// blocks below 32 MB come from the heap, and the heap gives memory back to the system only when
// more than 64 MB lie free at its top. The PDF writer takes and frees two 10 MB buffers for every
// page it compresses; with glibc's defaults each pair is mapped afresh and every page of it faults
// in: 1,000 report pages to PDF took 6.3-8.5 s instead of 2.1-2.5 s (bench_report, one core).
// The price is up to 64 MB of free heap kept for the next report.
void SetAllocatorPolicy();

} // namespace plat

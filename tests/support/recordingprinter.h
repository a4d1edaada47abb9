#pragma once
// Takes the place of the paper printer for the lifetime of the object: every print job is
// recorded (its name, page sizes and the text of each page) and nothing reaches a printer.

#include "platform/reportpages.h"

#include <QPrinter>
#include <QStringList>

namespace testsupport {

class RecordingPrinter : public plat::ReportPrinter {
public:
    struct Job {
        QString name;
        QList<QSizeF> pageSizes;   // mm
        QStringList pageTexts;     // each printed page as plain text
    };

    RecordingPrinter() { plat::setReportPrinter(this); }
    ~RecordingPrinter() override { plat::setReportPrinter(nullptr); }

    void print(const plat::PreparedReport &doc, QPrinter &printer) override
    {
        Job job;
        job.name = printer.docName();
        const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
        const int to = printer.toPage() > 0 ? std::min(printer.toPage(), int(doc.pages.size()))
                                            : int(doc.pages.size());
        for (int i = from; i < to; ++i) {
            job.pageSizes.append(doc.pages.at(i).size);
            job.pageTexts.append(plat::reportPageText(doc, i));
        }
        jobs.append(job);
    }

    QList<Job> jobs;
};

// A workstation without a printer: prints offer to save as PDF instead; nothing is recorded.
class NoPrinter : public RecordingPrinter {
public:
    bool installed() const override { return false; }
};

} // namespace testsupport

#pragma once
// What the admission report tests share: the fixture database, the report globals (a temporary
// snapshot folder, the templates, the university's name and address), a shell with the header
// picture, one snapshot column's values and a print compared as CSV with its reference.

#include "core/reportwindow.h"
#include "core/session.h"
#include "core/shell.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/students/advisorstestutil.h"
#include "tests/support/photoshell.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class AdmissionReportTest : public QObject {
protected:
    void setUpReports()
    {
        fx.setUp();
        gUserName = QStringLiteral("supervisor");
        gUniversityName = QStringLiteral("Universitas Uji Coba");
        gReportAddress = QStringLiteral("Jl. Kampus No. 1");
        m_root = std::make_unique<QTemporaryDir>();
        gCdsDir = m_root->path() + QLatin1Char('/');
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
        SetShell(&m_shell);
    }
    void tearDownReports()
    {
        SetShell(nullptr);
        fx.tearDown();
        m_root.reset();
    }
    QString q(const QString &sql) const { return fx.scalar(sql); }
    static QStringList column(TReportWindow *f, const char *field)
    {
        QStringList out;
        for (f->RsReport->first(); !f->RsReport->eof(); f->RsReport->next())
            out << f->RsReport->field(QLatin1String(field)).asString();
        return out;
    }
    // The prepared print as CSV against tests/admissions/data/<reference>.
    bool printMatches(plat::Report *report, const QString &reference) const
    {
        const QString out = m_root->filePath(QStringLiteral("out.csv"));
        report->exportCsv(out);
        return advisorstest::matchesReference(out, QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + reference);
    }

    RefdataFixture fx;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    std::unique_ptr<QTemporaryDir> m_root;
};

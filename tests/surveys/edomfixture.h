#pragma once
// What the lecturer-evaluation tests share: the schedule fixture with the evaluation forms
// registered, snapshots in a folder of their own and the report templates of the source tree.

#include "core/session.h"
#include "platform/report.h"
#include "tests/schedule/schedulefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class EdomFixture : public ScheduleFixture {
public:
    void setUp()
    {
        ScheduleFixture::setUp();
        cds = std::make_unique<QTemporaryDir>();
        gCdsDir = cds->path() + '/';
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }
    void tearDown()
    {
        ScheduleFixture::tearDown();
        cds.reset();
    }

    // A print as text, with the print date fixed and the given texts replaced (what other demo
    // rows move), against data/<name>.txt; RUV_WRITE_REFERENCE=1 writes the file instead.
    void compareWithReference(plat::Report *report, const QString &name,
                              const QList<QPair<QString, QString>> &replace = {})
    {
        report->setVariable(QStringLiteral("tanggal"), QStringLiteral("<TANGGAL>"));
        const QString out = cds->filePath(name + ".txt");
        report->exportText(out);
        QFile got(out), want(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + name + ".txt");
        QVERIFY(got.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(got.readAll());
        for (const auto &[from, to] : replace)
            text.replace(from, to);
        if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
            QVERIFY(want.open(QIODevice::WriteOnly));
            want.write(text.toUtf8());
            return;
        }
        QVERIFY2(want.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(text, QString::fromUtf8(want.readAll()));
    }

    std::unique_ptr<QTemporaryDir> cds;
};

#pragma once
// What the transcript window tests share: the reference-data fixture with the supervisor's
// lists, the main window's pictures, photo and snapshot folders of their own, and a window on
// Teknik Informatika's morning class list with a NIM typed. Demo students: 202101901 moved from
// curriculum 2020 to 2024 with converted, hand-entered, marked and red rows; 202601003 has no
// transcript row.

#include "core/fillers.h"
#include "core/session.h"
#include "core/shell.h"
#include "platform/columncombo.h"
#include "platform/report.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"

#include "platform/report.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

inline const QString kMoved = QStringLiteral("202101901");

class TranscriptFixture : public RefdataFixture {
public:
    testsupport::PhotoShell shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    std::unique_ptr<QTemporaryDir> root;

    void setUp()
    {
        RefdataFixture::setUp();
        gUserName = QStringLiteral("supervisor");  // every programme and class list
        gActiveAcademicYear = QStringLiteral("2026/2027");
        gActiveSemester = 1;
        gActiveLectureKind = 1;
        SetShell(&shell);
        root = std::make_unique<QTemporaryDir>();
        QDir dir(root->path());
        dir.mkdir(QStringLiteral("foto"));
        dir.mkdir(QStringLiteral("cds"));
        gFotoDir = root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
        gCdsDir = root->filePath(QStringLiteral("cds")) + QLatin1Char('/');
    }

    void tearDown()
    {
        RefdataFixture::tearDown();
        SetShell(nullptr);
        root.reset();
    }

    // A student of the test's own in the windows' programme and class list (1 and 1), of cohort
    // 2026 in the programme's active curriculum, with no transcript and no KRS; his NIM.
    QString studentWithoutTranscript()
    {
        const QString nim = QStringLiteral("209978001");
        db->exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, "
                                "f_jenisperkuliahan, f_angkatan, f_kurikulum, f_statusaktif, f_semestermasuk) select '%1', "
                                "'MAHASISWA TANPA TRANSKRIP', p.f_progdi_id, d.f_daftarkelas_id, d.f_jenisperkuliahan, 2026, "
                                "p.f_kurikulumaktif, 1, 1 from tbl_progdi p, tbl_daftarkelas d where p.f_progdi_id = 1 "
                                "and d.f_daftarkelas_id = 1")
                     .arg(nim));
        return nim;
    }

    template <class Form>
    Form *openOn(const QString &nim)
    {
        auto *f = open<Form>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        f->edtNIM->setText(nim);
        return f;
    }

    // openOn, then Enter in the NIM.
    template <class Form>
    Form *loadedOn(const QString &nim)
    {
        Form *f = openOn<Form>(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }

    // The report's text export, with its print date (variable `tanggal`) as <TANGGAL>.
    QString reportText(plat::Report *report) const
    {
        const QString path = root->filePath(QStringLiteral("report.txt"));
        report->exportText(path);
        QFile out(path);
        if (!out.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(out.readAll());
        const QString date = report->variable(QStringLiteral("tanggal")).toString().trimmed();
        if (!date.isEmpty())
            text.replace(date, QStringLiteral("<TANGGAL>"));
        return text;
    }

    // Compares with tests/transcripts/data/<name>; RUV_WRITE_REFERENCE=1 writes it first.
    static void compareWithReference(const QString &text, const QString &name)
    {
        const QString refPath = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + name;
        if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
            QFile ref(refPath);
            QVERIFY(ref.open(QIODevice::WriteOnly));
            ref.write(text.toUtf8());
        }
        QFile ref(refPath);
        QVERIFY(ref.open(QIODevice::ReadOnly));
        QCOMPARE(text, QString::fromUtf8(ref.readAll()));
    }

    // The report's text output with each given date (trimmed) as <TANGGAL>, against the reference
    // file of that name.
    void compareWithReference(plat::Report *report, const QString &file, const QStringList &dates) const
    {
        const QString path = root->filePath(file);
        report->exportText(path);
        QFile out(path);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(out.readAll());
        for (const QString &date : dates)
            if (!date.trimmed().isEmpty())
                text.replace(date.trimmed(), QStringLiteral("<TANGGAL>"));
        compareWithReference(text, file);
    }

    QString studentId(const QString &nim) const
    {
        return scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
};

#pragma once
// What the curriculum tests share on top of the reference-data fixture: the supervisor's
// session (every programme listed), folders for reports and snapshots, and ways to put a
// course screen on a programme and curriculum year of the demo data.

#include "core/shell.h"
#include "curriculum/coursebrowse.h"
#include "curriculum/registerforms.h"
#include "tests/refdata/refdatafixture.h"

#include <QComboBox>
#include <QTemporaryDir>

// The program's header picture behind the panels, as the main window supplies it (pictures).
struct HeaderPictureShell : ShellServices {
    QPixmap headerPicture() const override
    {
        return QPixmap(QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg"));
    }
};

class CurriculumFixture : public RefdataFixture {
public:
    QTemporaryDir cds;

    void setUp()
    {
        RefdataFixture::setUp();
        gUserName = QStringLiteral("supervisor");
        gUserFullName = QStringLiteral("Supervisor Akademik");
        gReportAddress = QStringLiteral("Jl. Ujicoba No. 1, Kota Harapan");
        gCdsDir = cds.path() + QLatin1Char('/');
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }

    QString programmeId(const QString &code) const
    {
        return scalar(QStringLiteral("select f_progdi_id from tbl_progdi where f_kodeprogdi = '%1'").arg(code));
    }
    QString courseId(const QString &programme, const QString &year, const QString &code) const
    {
        return scalar(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_progdi_id = %1 and "
                                     "f_kurikulum = %2 and f_kodemk = '%3'")
                          .arg(programmeId(programme), year, code));
    }
    // The window of a programme: first and last day as offsets from the server's date.
    void setWindow(const QString &programme, int first, int last) const
    {
        db->exec(QStringLiteral("delete from tbl_batasinputkurikulum where f_progdi_id = %1;"
                                "insert into tbl_batasinputkurikulum (f_progdi_id, f_batasawal, f_batasakhir) "
                                "values (%1, current_date + %2, current_date + %3)")
                     .arg(programmeId(programme))
                     .arg(first)
                     .arg(last));
    }

    // The operator chooses the programme, then (when given) the curriculum year.
    static void choose(TCourseBrowse *b, const QString &programmeId, const QString &year = {})
    {
        b->cmbJurusan->selectByKey(0, programmeId);
        b->cmbJurusanClick();
        if (!year.isEmpty()) {
            b->cmbKurikulum->setCurrentIndex(b->cmbKurikulum->findText(year));
            b->cmbKurikulumClick();
        }
    }
};

/*
 * Sets the session globals, the shell and a temporary directory on top of the base fixture's
 * database, and takes the shell and the directory away again. setUpTracer has to run before the
 * builders, because these write to the database through q. A builder that makes a row returns its
 * id as text, and the next one takes it: a question's id goes into addChoice, and the ids of
 * participant, question and choice go into answer. A participant is identified by his student's
 * id.
 */
#pragma once
// What the tracer-study tests share: a database of their own with the demo questionnaire and
// participants taken away, and small builders of alumni, questions, choices and answers.

#include "core/session.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"

#include <QTemporaryDir>

#include <memory>

class TracerFixture : public RefdataFixture {
public:
    // A member, so it outlives the span between set-up and tear-down in which the program holds a
    // pointer to it.
    testsupport::PhotoShell shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // Made anew at each set-up; letting go of it deletes the directory with its files.
    std::unique_ptr<QTemporaryDir> cds;

    // keepDemo: the demo questionnaire and participants stay.
    void setUpTracer(bool keepDemo = false)
    {
        // The base comes first, because the last step here already uses db.
        setUp();
        gUserName = QStringLiteral("supervisor");  // every programme listed
        gUserId = QStringLiteral("0");
        cds = std::make_unique<QTemporaryDir>();
        // File names are appended to this directly, so it has to end with a slash.
        gCdsDir = cds->path() + QLatin1Char('/');
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
        SetShell(&shell);
        // Participants go before questions: deleting a participant takes his answers with him,
        // while a question that still has answers refuses to be deleted.
        if (!keepDemo)
            db->exec(QStringLiteral("delete from tbl_tracerstudy_responden; delete from tbl_tracerstudy;"));
    }
    void tearDownTracer()
    {
        // The shell is withdrawn before anything else is taken down.
        SetShell(nullptr);
        tearDown();
        cds.reset();
    }

    // Also serves the inserts below, whose returning clause yields the new id.
    QString q(const QString &sql) const { return scalar(sql); }

    // A student of programme `progdi` and cohort `angkatan` with status `status`; returns his id.
    QString addStudent(const QString &nim, int progdi, int angkatan, int status, const QString &tglyudisium = {},
                       const QString &thakadLulus = {}) const
    {
        // The number fills %1 wherever it stands, so T001 gives the name ALUMNI T001 and the phone
        // 0812T001; tests compare against these values. An empty tglyudisium becomes null, since
        // an empty text is no date.
        return q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_angkatan, f_statusaktif, "
                                "f_tglyudisium, f_thakad_lulus, f_tanggallahir, f_alamat, f_hp, f_email, f_ipk) "
                                "values ('%1', 'ALUMNI %1', %2, %3, %4, %5, '%6', '1999-04-05', 'Jl. Uji %1', "
                                "'0812%1', 'a%1@uji.example', '3.25') returning f_mahasiswa_id")
                     .arg(nim)
                     .arg(progdi)
                     .arg(angkatan)
                     .arg(status)
                     .arg(tglyudisium.isEmpty() ? QStringLiteral("null") : "'" + tglyudisium + "'", thakadLulus));
    }
    // A participant of an alumnus made here, complete when `entered` (a time) is given.
    QString addParticipant(const QString &nim, int progdi, int angkatan, const QString &entered = {}) const
    {
        // Status 3 with a date in 2024 makes him a graduate whom a synchronisation for 2024 or
        // earlier also finds.
        const QString id = addStudent(nim, progdi, angkatan, 3, QStringLiteral("2024-09-01"));
        // Copies from the student record just made. The password is pw- and the number, so a test
        // can know it. The complete flag and the entry time are set together from `entered`.
        q(QStringLiteral("insert into tbl_tracerstudy_responden (f_mahasiswa_id, f_npm, f_nama, f_password, "
                         "f_progdi_id, f_angkatan, f_tgllulus, f_tanggallahir, f_hp, f_email, f_statuslengkap, "
                         "f_tanggalentri, f_ipk) select f_mahasiswa_id, f_npm, f_nama, encr('pw-%1'), f_progdi_id, "
                         "f_angkatan, f_tglyudisium, f_tanggallahir, f_hp, f_email, %2, %3, 3.25 from tbl_mahasiswa "
                         "where f_mahasiswa_id = %4 returning f_mahasiswa_id")
              .arg(nim, entered.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"),
                   entered.isEmpty() ? QStringLiteral("null") : "'" + entered + "'", id));
        return id;
    }
    QString addQuestion(int nomor, const QString &text, bool active = true, int kind = 1) const
    {
        return q(QStringLiteral("insert into tbl_tracerstudy (f_nomor, f_pertanyaan, f_jenispertanyaan, "
                                "f_statusaktif) values (%1, '%2', %3, %4) returning f_tracerstudy_id")
                     .arg(nomor)
                     .arg(text)
                     .arg(kind)
                     .arg(active ? QStringLiteral("true") : QStringLiteral("false")));
    }
    QString addChoice(const QString &question, int urut, const QString &text) const
    {
        return q(QStringLiteral("insert into tbl_tracerstudy_answer (f_tracerstudy_id, f_jawaban, f_nomorurut) "
                                "values (%1, '%2', %3) returning f_tracerstudyanswer_id")
                     .arg(question, text)
                     .arg(urut));
    }
    // The choice must belong to the question, or the database refuses the row. Without a text,
    // f_answer_text is empty and not null.
    void answer(const QString &student, const QString &question, const QString &choice,
                const QString &text = {}) const
    {
        q(QStringLiteral("insert into tbl_tracerstudy_responden_answer (f_mahasiswa_id, f_tracerstudy_id, "
                         "f_tracerstudyanswer_id, f_answer_text) values (%1, %2, %3, '%4')")
              .arg(student, question, choice, text));
    }
};

#pragma once
// What the exam print tests share: the schedule fixture, classes of their own (a class list of
// their own, so demo classes never enter what they count), students with NIMs N001.. in order,
// owing students, exam slots with seat ranges, and report output as text.

#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/report.h"
#include "tests/schedule/schedulefixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

class ExamPrintFixture : public ScheduleFixture {
public:
    void setUp()
    {
        ScheduleFixture::setUp();
        cds = std::make_unique<QTemporaryDir>();
        gCdsDir = cds->path() + '/';
        QDir().mkpath(cds->path() + QStringLiteral("/foto"));
        gFotoDir = cds->path() + QStringLiteral("/foto/");
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }
    void tearDown()
    {
        ScheduleFixture::tearDown();
        cds.reset();
    }

    QString newClassList(const QString &name = QStringLiteral("Kelas Cetak Ujian"))
    {
        return scalar(QStringLiteral("insert into tbl_daftarkelas (f_namakelas, f_jenisperkuliahan) values ('%1', 'A') "
                                     "returning f_daftarkelas_id").arg(name));
    }
    // A copy of a demo schedule (programme, course code of curriculum 2020, class A) in a class list.
    QString classIn(const QString &list, const QString &progdi, const QString &kode, const QString &letter = QStringLiteral("A"))
    {
        return scalar(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                     "f_semester, f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, %1, "
                                     "f_thakad, f_semester, f_perkuliahan, '%2' from tbl_jadwal where f_jadwal_id = %3 "
                                     "returning f_jadwal_id").arg(list, letter, schedule(progdi, kode, 2020, "A")));
    }
    // n participants named N<prefix>001.. in NIM order; returns their student ids in that order.
    QStringList students(const QString &jadwalId, int n, const QString &prefix = QStringLiteral("N"))
    {
        addParticipants(jadwalId, n);
        db->exec(QStringLiteral("update tbl_mahasiswa m set f_npm = '%2' || lpad(s.n::text, 3, '0'), f_nama = 'Mhs %2-' || "
                                "lpad(s.n::text, 3, '0') from (select k.f_mahasiswa_id, row_number() over (order by "
                                "k.f_mahasiswa_id) as n from tbl_krs k where k.f_jadwal_id = %1) s where s.f_mahasiswa_id = "
                                "m.f_mahasiswa_id").arg(jadwalId, prefix));
        return scalar(QStringLiteral("select string_agg(k.f_mahasiswa_id::text, ',' order by m.f_npm) from tbl_krs k join "
                                     "tbl_mahasiswa m using (f_mahasiswa_id) where k.f_jadwal_id = %1").arg(jadwalId))
            .split(',');
    }
    // The student registered in one more class, as a KRS row of its period.
    void enrol(const QString &mahasiswaId, const QString &jadwalId)
    {
        db->exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                                "f_perkuliahan) select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan "
                                "from tbl_jadwal where f_jadwal_id = %2").arg(mahasiswaId, jadwalId));
    }
    // An open bill of `amount` in the class's period: the student owes.
    void owe(const QString &mahasiswaId, const QString &jadwalId, int amount = 250000)
    {
        db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                "f_perkuliahan, f_tahap, f_nilaisaldo) select 2, %1, f_thakad, f_semester, f_perkuliahan, 7, "
                                "%3 from tbl_jadwal where f_jadwal_id = %2").arg(mahasiswaId, jadwalId).arg(amount));
    }
    // A status code of the class's period set to 1 (6 KRS dispensation, 5 exam card printed).
    void setCode(const QString &mahasiswaId, const QString &jadwalId, int code)
    {
        db->exec(QStringLiteral("select fn_prosesstatusmahasiswa(%1, %3, f_thakad, f_semester, f_perkuliahan, 1, 'u', 'pc') "
                                "from tbl_jadwal where f_jadwal_id = %2").arg(mahasiswaId, jadwalId).arg(code));
    }
    // An exam slot on `date` at `start` with one room per entry "ROOM:awal-akhir" ("ROOM" alone:
    // no seat range); returns the room rows' ids.
    QStringList slot(const QString &jadwalId, const QStringList &rooms, int jenis = 1,
                     const QString &date = QStringLiteral("2027-01-11"), const QString &start = QStringLiteral("08:00"))
    {
        const QString id = scalar(QStringLiteral(
            "insert into tbl_jadwalujian (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, f_jamselesai) values "
            "(%1, %2, '%3', '%4', time '%4' + interval '100 minutes') returning f_jadwalujian_id").arg(jadwalId).arg(jenis).arg(date, start));
        QStringList ids;
        for (const QString &room : rooms) {
            const QStringList parts = room.split(':');
            const QString rid = scalar(QStringLiteral("insert into tbl_jadwalujianruang (f_jadwalujian_id, f_ruang_id) select "
                                                      "%1, f_ruang_id from tbl_ruang where f_koderuang = '%2' limit 1 "
                                                      "returning f_jadwalujianruang_id").arg(id, parts[0]));
            if (parts.size() > 1) {
                const QStringList range = parts[1].split('-');
                db->exec(QStringLiteral("update tbl_jadwalujianruang set f_nodudukawal = %2, f_nodudukakhir = %3, "
                                        "f_nomulaiduduk = %2 where f_jadwalujianruang_id = %1").arg(rid, range[0], range[1]));
            }
            ids << rid;
        }
        return ids;
    }

    // The report's pages as plain text, with the print time of the run replaced.
    static QString pagesText(plat::Report *report)
    {
        QString text = plat::reportText(*report->prepare());
        static const QRegularExpression stamp(QStringLiteral("\\d\\d \\S+ \\d{4}( \\d\\d:\\d\\d)?"));
        text.replace(stamp, QStringLiteral("<DATE>"));
        return text;
    }
    // Compares with the reference file in tests/exams/data (RUV_WRITE_REFERENCE writes it).
    static bool matchesReference(const QString &text, const QString &name)
    {
        const QString path = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + name;
        if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
            QFile out(path);
            if (out.open(QIODevice::WriteOnly))
                out.write(text.toUtf8());
        }
        QFile ref(path);
        if (!ref.open(QIODevice::ReadOnly))
            return false;
        const QString expected = QString::fromUtf8(ref.readAll());
        if (expected != text)
            qWarning().noquote() << "got:\n" << text;
        return expected == text;
    }

    std::unique_ptr<QTemporaryDir> cds;
};

#pragma once
// What the hand-over, honorarium and KHS tests share: the exam print fixture (classes of a
// class list of their own, students N001.., owing students, exam slots), final marks for the
// first n registrations of a class, honorarium rates, and the slot windows opened on a class
// list and exam kind.

#include "grades/gradeslotlist.h"
#include "grades/registerforms.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "tests/exams/examprintfixture.h"

class HandOverFixture : public ExamPrintFixture {
public:
    // The first n registrations of a class (by NIM) with a final mark and a mid-term KBK mark.
    void grade(const QString &jadwal, int n)
    {
        db->exec(QStringLiteral("update tbl_krs set f_totalnilai = 70, f_ujitulis = 70 where f_krs_id in (select k.f_krs_id "
                                "from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id) where k.f_jadwal_id = %1 "
                                "order by m.f_npm limit %2)").arg(jadwal).arg(n));
    }
    // The first demo lecturer as the class's main lecturer.
    void lecturer(const QString &jadwal)
    {
        db->exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) select %1, "
                                "min(f_pegawai_id), 1 from tbl_pegawai").arg(jadwal));
    }
    // A graded KRS row of the student in a class of the course in another period (a copy of
    // the class `like` there).
    void pastGrade(const QString &mhs, const QString &course, const QString &thakad, int semester, const QString &letter,
                   const QString &like)
    {
        const QString jadwal = scalar(QStringLiteral(
            "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
            "f_kelas) select %1, f_progdi_id, f_daftarkelas_id, '%2', %3, 1, 'A' from tbl_jadwal where f_jadwal_id = %4 "
            "returning f_jadwal_id").arg(course, thakad).arg(semester).arg(like));
        db->exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                                "f_perkuliahan, f_nilaihuruf) values (%1, %2, %3, '%4', %5, 1, '%6')")
                     .arg(mhs, course, jadwal, thakad).arg(semester).arg(letter));
    }
    // Day bands "awal-akhir:tarif" of an exam kind, programme and class list.
    void bands(int jenis, const QString &progdi, const QString &list, const QStringList &bands)
    {
        for (const QString &b : bands) {
            const QStringList parts = b.split(':');
            const QStringList days = parts[0].split('-');
            db->exec(QStringLiteral("insert into tbl_tarifvakasi (f_jenisujian, f_progdi_id, f_daftarkelas_id, f_batasawal, "
                                    "f_batasakhir, f_tarifvakasi) values (%1, %2, %3, %4, %5, %6)")
                         .arg(jenis).arg(progdi, list, days[0], days[1], parts[1]));
        }
    }
    void supportRates(int jenis, const QString &progdi, const QString &list, int naskah, int pengawas, int hadir)
    {
        db->exec(QStringLiteral("insert into tbl_tarifvakasipenunjang (f_jenisujian, f_progdi_id, f_daftarkelas_id, "
                                "f_tarifnaskah, f_tarifpengawas, f_tarifkehadiran) values (%1, %2, %3, %4, %5, %6)")
                     .arg(jenis).arg(progdi, list).arg(naskah).arg(pengawas).arg(hadir));
    }
    // A slot's columns as "a|b|c" (NULL as the empty text).
    QString slotRow(const QString &slotId, const QString &columns)
    {
        QStringList texts;
        for (const QString &c : columns.split(','))
            texts << QStringLiteral("coalesce(%1::text, '')").arg(c.trimmed());
        return scalar(QStringLiteral("select concat_ws('|', %1) from tbl_jadwalujian where f_jadwalujian_id = %2")
                          .arg(texts.join(QStringLiteral(", ")), slotId));
    }
    QString slotId(const QString &jadwal, int jenis)
    {
        return scalar(QStringLiteral("select f_jadwalujian_id from tbl_jadwalujian where f_jadwal_id = %1 and "
                                     "f_jenisujian_id = %2").arg(jadwal).arg(jenis));
    }

    // A slot list on TI, a class list and an exam kind, in the class's period, listed.
    template <class Window>
    Window *openSlots(const QString &list, int jenis, const QString &progdi = QStringLiteral("TI"))
    {
        auto *w = open<Window>();
        w->cmbJurusan->selectByKey(0, progdiId(progdi));
        plat::runGuarded([&] { w->cmbJurusanClick(); });
        w->cmbDaftarKelas->selectByKey(0, list);
        plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
        w->cmbThakad->setCurrentText(QStringLiteral("2026/2027"));
        w->cmbSemester->selectByKey(0, QStringLiteral("1"));
        w->cmbPerkuliahan->setCurrentIndex(0);
        w->cmbJenisUjian->setCurrentIndex(jenis - 1);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }
};

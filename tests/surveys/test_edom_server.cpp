// The lecturer-evaluation rules on the server: a lecturer's answer count and score in a class
// (also for a joint host), removing one student's answers, a criterion's class mean, copying a
// questionnaire, the keys that keep answered criteria, the joint programmes of a score.

#include "tests/schedule/schedulefixture.h"

// Checks the evaluation functions and views of the database by writing rows with SQL, calling the
// function under test and comparing the text that comes back. Most tests build a class with
// classWithLecturer(), pick its students with studentsOf() and store their scores with answer().
// The score is then computed by hitung() and read back by figures(), so a test that changes
// answers has to call hitung() before it trusts the figures, unless the recomputation is itself
// what is tested. Qt Test runs init() and cleanup() around every test and data row, so the fixture
// is set up anew for each.
class TestEdomServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void score_data();
    void score();
    void removingAStudentRecomputes();
    void criterionMean();
    void meansAndScoresAreOneLecturersInOneClass();
    void copyQuestionnaire();
    void answeredCriterionStays();
    void jointScoreCarriesItsProgrammes();
    void signatories();

private:
    // A fresh TI class (C unless named) with `n` students and one lecturer; returns the class id.
    QString classWithLecturer(int n, const QString &kelas = QStringLiteral("C"))
    {
        // Clones the TI row of class A and replaces only f_kelas, so programme, course and term
        // stay equal. A test that needs a second class passes another name, such as "D" beside the
        // default "C".
        const QString id = f.scalar(QStringLiteral(
            "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
            "f_kelas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, '%2' "
            "from tbl_jadwal where f_jadwal_id = %1 returning f_jadwal_id").arg(f.schedule("TI", "TIF2101", 2020, "A"), kelas));
        f.addParticipants(id, n);
        // The score and the answer count live in this row, so without it figures() would have
        // nothing to read.
        f.db->exec("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id) values (" + id + ", " + lecturer() + ")");
        return id;
    }
    // The lowest id gives the same lecturer on each call as long as tbl_pegawai does not change; a
    // second lecturer can therefore be taken from the highest id.
    QString lecturer() const { return f.scalar("select min(f_pegawai_id) from tbl_pegawai"); }
    QStringList studentsOf(const QString &jadwal) const
    {
        // Ordering by id makes mhs[0], mhs[1] and so on stable between calls. Splitting an empty
        // text gives one empty string, not an empty list, so the class needs participants first.
        return f.scalar("select string_agg(f_mahasiswa_id::text, ',' order by f_mahasiswa_id) from tbl_krs where "
                        "f_jadwal_id = " + jadwal).split(',');
    }
    // The student's answers to TI's group A criteria 1.. in order ("" sends nothing yet).
    void answer(const QString &jadwal, const QString &mhs, const QList<int> &scores, int isi = 1, QString dosen = {})
    {
        // Resolved here because a default argument cannot call a non-static member function.
        if (dosen.isEmpty())
            dosen = lecturer();
        // One head row per student, lecturer and class; the scores hang on its id. With isi 0 the
        // answers count as saved but not sent.
        const QString head = f.scalar(QStringLiteral("insert into tbl_edom_mahasiswa (f_jadwal_id, f_dosen_id, f_mahasiswa_id, "
                                                     "f_isi) values (%1, %2, %3, %4) returning f_edommahasiswa_id")
                                          .arg(jadwal, dosen, mhs).arg(isi));
        // Scores go to criteria by position: {4, 1} stores 4 for number 1 and 1 for number 2.
        // Being an insert from a select, it adds nothing, without an error, when TI has no
        // criterion of that number.
        for (int i = 0; i < scores.size(); ++i)
            f.db->exec(QStringLiteral("insert into tbl_edom_jawaban (f_edommahasiswa_id, f_edom_id, f_nilai) select %1, "
                                      "f_edom_id, %2 from tbl_edom e join tbl_progdi p using (f_progdi_id) where "
                                      "p.f_kodeprogdi = 'TI' and f_kelompokedom_id = 1 and f_nomorsoal = %3")
                           .arg(head).arg(scores[i]).arg(i + 1));
    }
    QString figures(const QString &jadwal) const
    {
        // In SQL, joining a text with NULL gives NULL, so a missing score is spelt out; otherwise
        // the count would be lost too and "0/NULL" could not be told from a missing row.
        return f.scalar("select f_mhs_isi || '/' || coalesce(f_skor::text, 'NULL') from tbl_jadwaldosen where f_jadwal_id = "
                        + jadwal + " and f_pegawai_id = " + lecturer());
    }
    QString hitung(const QString &jadwal) const
    {
        // Returns the function's own text, which score() expects to be empty; the computed figures
        // have to be read with figures().
        return f.scalar("select fn_edom_hitungskor(" + jadwal + ", " + lecturer() + ")");
    }

    ScheduleFixture f;
};

void TestEdomServer::score_data()
{
    QTest::addColumn<QList<QList<int>>>("answers");  // per student; an empty list: saved but not sent
    QTest::addColumn<QString>("expected");
    QTest::newRow("nobody") << QList<QList<int>>{} << "0/NULL";
    // The inner braces make one student with an empty list, unlike the row above, which has no
    // students at all.
    QTest::newRow("not sent") << QList<QList<int>>{{}} << "0/NULL";
    // Mean of the students' means (4 and 1.5), not of all six answers (3.17).
    QTest::newRow("4 and 2 criteria") << QList<QList<int>>{{4, 4, 4, 4}, {1, 2}} << "2/2.75";
    // One student with 10 / 3 = 3.333, stored with two decimals.
    QTest::newRow("thirds round") << QList<QList<int>>{{3, 3, 4}} << "1/3.33";
}

void TestEdomServer::score()
{
    QFETCH(QList<QList<int>>, answers);
    QFETCH(QString, expected);
    // Three students are more than any row uses, so mhs[i] stays in range; a new row with more
    // answers needs a larger class.
    const QString jadwal = classWithLecturer(3);
    const QStringList mhs = studentsOf(jadwal);
    for (int i = 0; i < answers.size(); ++i)
        answer(jadwal, mhs[i], answers[i], answers[i].isEmpty() ? 0 : 1);
    QCOMPARE(hitung(jadwal), QString());
    QCOMPARE(figures(jadwal), expected);
    // A second call changes nothing: the row is not even rewritten.
    const QString before = f.scalar("select xmin from tbl_jadwaldosen where f_jadwal_id = " + jadwal);
    hitung(jadwal);
    QCOMPARE(figures(jadwal), expected);
    // PostgreSQL's xmin names the transaction that wrote the row version, so it can reveal an
    // update that stored the same figures again, which comparing the figures cannot.
    QCOMPARE(f.scalar("select xmin from tbl_jadwaldosen where f_jadwal_id = " + jadwal), before);
}

void TestEdomServer::removingAStudentRecomputes()
{
    const QString jadwal = classWithLecturer(2);
    const QStringList mhs = studentsOf(jadwal);
    answer(jadwal, mhs[0], {4, 4});
    answer(jadwal, mhs[1], {2, 2});
    hitung(jadwal);
    QCOMPARE(figures(jadwal), QStringLiteral("2/3.00"));
    // The means 4 and 2 gave 3.00. No hitung() follows this call, so the 1/4.00 below must come
    // from the removal itself.
    QCOMPARE(f.scalar("select fn_hapusedommahasiswa(" + jadwal + ", " + lecturer() + ", " + mhs[1] + ")"), QString());
    QCOMPARE(figures(jadwal), QStringLiteral("1/4.00"));
    QCOMPARE(f.count("select count(*) from v_edom_evaluasi where f_mahasiswa_id = " + mhs[1]), 0);
    // The remaining student keeps one view row for each of the two criteria answered.
    QCOMPARE(f.count("select count(*) from v_edom_evaluasi where f_mahasiswa_id = " + mhs[0]), 2);
}

void TestEdomServer::criterionMean()
{
    const QString jadwal = classWithLecturer(3);
    const QStringList mhs = studentsOf(jadwal);
    answer(jadwal, mhs[0], {4, 1});
    answer(jadwal, mhs[1], {3});
    answer(jadwal, mhs[2], {1}, 0);  // not sent: not counted
    // Finds the criterion's id from programme, group and number, then asks for its mean in this
    // class and for this lecturer.
    auto mean = [&](int nomor) {
        return f.scalar(QStringLiteral("select fn_edom_rata_nilai_dosen(e.f_edom_id, %1, %2) from tbl_edom e join tbl_progdi "
                                       "p using (f_progdi_id) where p.f_kodeprogdi = 'TI' and f_kelompokedom_id = 1 and "
                                       "f_nomorsoal = %3").arg(jadwal, lecturer()).arg(nomor));
    };
    // (4 + 3) / 2 = 3.50; counting the unsent 1 would give 2.67. Criterion 2 was answered by one
    // student, and criterion 3 by nobody, which gives an empty text and not zero.
    QCOMPARE(mean(1), QStringLiteral("3.50"));
    QCOMPARE(mean(2), QStringLiteral("1.00"));
    QCOMPARE(mean(3), QString());
    // The student's own mean in the students' view.
    QCOMPARE(f.scalar("select f_rata from v_edom_evaluasi_mhs where f_mahasiswa_id = " + mhs[0]), QStringLiteral("2.50"));
}

void TestEdomServer::meansAndScoresAreOneLecturersInOneClass()
{
    // Two lecturers of one class, answered by the same students, and another class of the first.
    const QString jadwal = classWithLecturer(2);
    const QString other = classWithLecturer(1, QStringLiteral("D"));
    // Differs from lecturer() only if tbl_pegawai holds at least two people, hence the check that
    // follows.
    const QString second = f.scalar("select max(f_pegawai_id) from tbl_pegawai");
    QVERIFY(second != lecturer());
    f.db->exec("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id) values (" + jadwal + ", " + second + ")");
    const QStringList mhs = studentsOf(jadwal);
    answer(jadwal, mhs[0], {4, 4});
    answer(jadwal, mhs[1], {2});
    // The low scores for the second lecturer, and those in the other class, are there to pull the
    // figures down if the functions mixed them in.
    answer(jadwal, mhs[0], {1, 1}, 1, second);
    answer(other, studentsOf(other)[0], {1, 1});
    auto mean = [&](const QString &dosen, int nomor) {
        return f.scalar(QStringLiteral("select fn_edom_rata_nilai_dosen(e.f_edom_id, %1, %2) from tbl_edom e join tbl_progdi "
                                       "p using (f_progdi_id) where p.f_kodeprogdi = 'TI' and f_kelompokedom_id = 1 and "
                                       "f_nomorsoal = %3").arg(jadwal, dosen).arg(nomor));
    };
    // (4 + 2) / 2 = 3.00. With the second lecturer's 1 it would be 2.33, and with the other
    // class's 1 as well 2.00.
    QCOMPARE(mean(lecturer(), 1), QStringLiteral("3.00"));
    QCOMPARE(mean(lecturer(), 2), QStringLiteral("4.00"));
    QCOMPARE(mean(second, 1), QStringLiteral("1.00"));
    hitung(jadwal);
    QCOMPARE(figures(jadwal), QStringLiteral("2/3.00"));
    // hitung() is tied to lecturer(), so the second lecturer's score is computed by a direct call.
    QCOMPARE(f.scalar("select fn_edom_hitungskor(" + jadwal + ", " + second + ")"), QString());
    QCOMPARE(f.scalar("select f_mhs_isi || '/' || f_skor from tbl_jadwaldosen where f_jadwal_id = " + jadwal +
                      " and f_pegawai_id = " + second),
             QStringLiteral("1/1.00"));
}

void TestEdomServer::copyQuestionnaire()
{
    const QString ti = f.progdiId("TI");
    const QString mn = f.progdiId("MN");
    // Picks a programme without any criteria, so the row inserted next is its only one and cannot
    // clash with an existing number.
    const QString si = f.scalar("select f_progdi_id from tbl_progdi where f_progdi_id not in (" + ti + "," + mn + ", 0) "
                                "and not exists (select 1 from tbl_edom e where e.f_progdi_id = tbl_progdi.f_progdi_id) "
                                "order by 1 limit 1");
    // An old criterion that the copy has to replace; if it survived, its text would show in the
    // comparison below.
    f.db->exec("insert into tbl_edom (f_progdi_id, f_kelompokedom_id, f_nomorsoal, f_kriteria) values (" + si
               + ", 1, 1, 'Lama')");
    // The source comes first, the target second.
    QCOMPARE(f.scalar("select fn_edom_salin_kriteria(" + mn + ", " + si + ")"), QString());
    // Folds the whole questionnaire into one ordered text, so a difference in group, number,
    // wording or number of criteria fails the comparison.
    QCOMPARE(f.scalar("select string_agg(f_kelompokedom_id || '.' || f_nomorsoal || ':' || f_kriteria, '|' order by "
                      "f_kelompokedom_id, f_nomorsoal) from tbl_edom where f_progdi_id = " + si),
             f.scalar("select string_agg(f_kelompokedom_id || '.' || f_nomorsoal || ':' || f_kriteria, '|' order by "
                      "f_kelompokedom_id, f_nomorsoal) from tbl_edom where f_progdi_id = " + mn));
    QCOMPARE(f.scalar("select fn_edom_salin_kriteria(" + mn + ", " + mn + ")"),
             QStringLiteral("PROGRAM STUDI SUMBER DAN TUJUAN HARUS BERBEDA"));
    // A target whose criteria have answers: refused, nothing changed.
    const QString jadwal = classWithLecturer(1);
    answer(jadwal, studentsOf(jadwal)[0], {3});
    const int before = f.count("select count(*) from tbl_edom where f_progdi_id = " + ti);
    QCOMPARE(f.scalar("select fn_edom_salin_kriteria(" + mn + ", " + ti + ")"),
             QStringLiteral("KRITERIA PROGRAM STUDI TUJUAN SUDAH DIISI MAHASISWA, TIDAK DAPAT DIGANTI"));
    QCOMPARE(f.count("select count(*) from tbl_edom where f_progdi_id = " + ti), before);
}

void TestEdomServer::answeredCriterionStays()
{
    const QString jadwal = classWithLecturer(1);
    answer(jadwal, studentsOf(jadwal)[0], {4});
    bool refused = false;
    try {
        // Aims at the very criterion that answer() has just used; the database has to raise an
        // error, which arrives here as an exception.
        f.db->exec("delete from tbl_edom e using tbl_progdi p where p.f_progdi_id = e.f_progdi_id and p.f_kodeprogdi = 'TI' "
                   "and f_kelompokedom_id = 1 and f_nomorsoal = 1");
    } catch (const std::exception &) {
        refused = true;
    }
    QVERIFY(refused);
    // One number per programme and group.
    refused = false;
    try {
        // Number 1 of group 1 still exists, since the delete was refused. The flag was cleared
        // first, or that earlier refusal would let this check pass.
        f.db->exec("insert into tbl_edom (f_progdi_id, f_kelompokedom_id, f_nomorsoal, f_kriteria) select f_progdi_id, 1, 1, "
                   "'Lagi' from tbl_progdi where f_kodeprogdi = 'TI'");
    } catch (const std::exception &) {
        refused = true;
    }
    QVERIFY(refused);
}

void TestEdomServer::jointScoreCarriesItsProgrammes()
{
    const QString host = f.schedule("00", "UMU101", 2020, "A");
    // The result is used as the member's class id; students and answers are attached to the
    // members, not to the host.
    const QString ti = f.addJointMember(host, f.schedule("TI", "TIF2101", 2020, "A"));
    const QString mn = f.addJointMember(host, f.schedule("MN", "MNJ2101", 2020, "A"));
    f.addParticipants(ti, 1);
    f.addParticipants(mn, 1);
    // Clears the host's lecturers so that the one inserted next is the only one there.
    f.db->exec("delete from tbl_jadwaldosen where f_jadwal_id = " + host);
    f.db->exec("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id) values (" + host + ", " + lecturer() + ")");
    answer(ti, studentsOf(ti)[0], {4});
    answer(mn, studentsOf(mn)[0], {2});
    // Computed for a member, stored on the host: both members' students.
    hitung(ti);
    QCOMPARE(figures(host), QStringLiteral("2/3.00"));
    // Asked with a member's id, this view must show the figures stored on the host.
    QCOMPARE(f.scalar("select f_mhs_isi || '/' || f_skor from v_jadwaldosenedom where f_jadwal_id = " + mn
                      + " and f_dosen_id = " + lecturer()), QStringLiteral("2/3.00"));
    QCOMPARE(f.scalar("select gabungan::text from v_nilaiedomdosen where f_jadwal_id = " + host),
             f.scalar("select array_agg(distinct f_progdi_id)::text from tbl_jadwal where f_jadwalgabungan_id = " + host));
    // The score list carries the joint class once, under the host, so the members must not appear
    // as rows of their own.
    QCOMPARE(f.count("select count(*) from v_nilaiedomdosen where f_jadwal_id in (" + ti + "," + mn + ")"), 0);
}

void TestEdomServer::signatories()
{
    const QString ti = f.progdiId("TI");
    // The second argument tells what the first one is: 1 for a programme id, 2 for a faculty id.
    // Both ways must lead to the same dean.
    QCOMPARE(f.scalar("select fn_dekan(" + ti + ", 1)"),
             f.scalar("select g.f_nama from tbl_progdi p join tbl_fakultas x using (f_fakultas_id) join tbl_pegawai g on "
                      "g.f_pegawai_id = x.f_dekan where p.f_progdi_id = " + ti));
    QCOMPARE(f.scalar("select fn_dekan(f_fakultas_id, 2) from tbl_progdi where f_progdi_id = " + ti),
             f.scalar("select fn_dekan(" + ti + ", 1)"));
    QCOMPARE(f.scalar("select fn_wadekprogdi(" + ti + ")"),
             f.scalar("select g.f_nama from tbl_progdi p join tbl_fakultas x using (f_fakultas_id) join tbl_pegawai g on "
                      "g.f_pegawai_id = x.f_pembantudekan1 where p.f_progdi_id = " + ti));
    // An unknown id must give an empty text, not an error.
    QCOMPARE(f.scalar("select fn_dekan(987654, 1)"), QString());
}

QTEST_MAIN(TestEdomServer)
#include "test_edom_server.moc"

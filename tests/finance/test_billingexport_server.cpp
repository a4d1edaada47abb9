// KRS billing on the server: the credit-based bill of a period, a student's semester count
// and the preparation of the export rows (one per open UKV line above 0, replaced on each call).

#include "core/helpers.h"
#include "tests/refdata/refdatafixture.h"

// Tests the billing functions in the database by plain SQL, without a form. init() picks one
// active student, line() writes ledger lines for that student, and each test calls a function and
// compares its answer or the rows it leaves. exportRows() turns the exported rows into one ordered
// string, so that their number, order and content are checked together. The fixture is set up
// again for each test and data row, so ledger lines do not carry over.
class TestBillingExportServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f.tearDown(); }

    void creditBillOfThePeriod();
    void semesterCount_data();
    void semesterCount();
    void exportRowsReplacedPerStudentAndPeriod();

private:
    QString q(const QString &sql) const { return f.scalar(sql); }
    // Semester and f_perkuliahan are fixed at 1; only the year can place a line in another period.
    void line(int type, int tahap, qint64 amount, int paid, const QString &thakad = QStringLiteral("2031/2032"))
    {
        f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                  "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas) values (%1, %2, '%3', 1, 1, %4, "
                                  "%5, %6)")
                       .arg(QString::number(type), m_student, thakad, QString::number(tahap), QString::number(amount),
                            QString::number(paid)));
    }
    // One entry per row as number:tahap:code:sks:saldo, ordered by tahap, and an empty string when
    // there are none. A row with a null in one of these fields would vanish from the string, since
    // joining with null gives null and string_agg skips it.
    QString exportRows() const
    {
        return q(QStringLiteral("select coalesce(string_agg(f_nim || ':' || f_tahap || ':' || f_kodejenispembayaran || ':' || "
                                "f_sks || ':' || f_saldo, ',' order by f_tahap), '') from v_keuangankrs where "
                                "f_mahasiswa_id = %1 and f_thakad = '2031/2032' and f_semester = 1 and f_perkuliahan = 1")
                     .arg(m_student));
    }

    RefdataFixture f;
    // The key is kept as text because it goes straight into the SQL.
    QString m_student;
    QString m_nim;
};

void TestBillingExportServer::init()
{
    f.setUp();
    // Takes the lowest key among the active students; the export test relies on this to find a
    // second student above it.
    m_student = q(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_statusaktif = 1"));
    m_nim = q(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = ") + m_student);
}

void TestBillingExportServer::creditBillOfThePeriod()
{
    line(2, 1, 400000, 0);
    line(2, 2, 300000, 1);
    line(1, 1, 5000000, 0);
    line(2, 1, 900000, 0, QStringLiteral("2030/2031"));
    // 400000 open plus 300000 paid: a paid line still counts towards the bill. The 5000000 of type
    // 1 and the 900000 of the year before stay out.
    QCOMPARE(q(QStringLiteral("select fn_tagihanskssemester(%1, '2031/2032', 1, 1)").arg(m_student)), QStringLiteral("700000"));
    // A period without lines gives 0, not an empty answer.
    QCOMPARE(q(QStringLiteral("select fn_tagihanskssemester(%1, '2029/2030', 1, 1)").arg(m_student)), QStringLiteral("0"));
}

void TestBillingExportServer::semesterCount_data()
{
    QTest::addColumn<int>("yearsBefore");  // cohort year before the active year
    QTest::addColumn<int>("entry");        // entry semester
    QTest::addColumn<int>("odd");          // count when the active period is odd
    QTest::newRow("entered this odd semester") << 0 << 1 << 1;
    // Four full years make 8 semesters, and the current odd one is the ninth.
    QTest::newRow("entered odd four years before") << 4 << 1 << 9;
    // Entering in the even semester skips the first odd one, so the count is one lower than in the
    // row above.
    QTest::newRow("entered even four years before") << 4 << 2 << 8;
    QTest::newRow("enters this even semester: not yet") << 0 << 2 << 0;
    QTest::newRow("cohort of next year") << -1 << 1 << 0;
}

void TestBillingExportServer::semesterCount()
{
    QFETCH(int, yearsBefore);
    QFETCH(int, entry);
    QFETCH(int, odd);
    // The active period is read from the database, so the cohorts below are set relative to it and
    // no year is fixed here.
    const QStringList active = q(QStringLiteral("select f_thakad || ',' || f_semester from fn_periodeaktifmhs(%1)").arg(m_student))
                                   .split(QLatin1Char(','));
    QCOMPARE(active.size(), 2);
    const int year = active[0].left(4).toInt();
    // A semester number above 2 is taken as 2 and so counted as even.
    const int semester = qMin(active[1].toInt(), 2);
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_angkatan = %1, f_semestermasuk = %2 where f_mahasiswa_id = %3")
                   .arg(QString::number(year - yearsBefore), QString::number(entry), m_student));
    // The table's counts are for an odd active period; an even one is one more once entered.
    const int expected = semester == 1 ? odd : qMax(0, yearsBefore * 2 + (2 - entry) + 1);
    // In an even period, four years with entry semester 1 give 8 + 1 + 1 = 10, and with entry
    // semester 2 give 9. A student entering in this even semester gets 1, and next year's cohort
    // stays at 0.
    QCOMPARE(q(QStringLiteral("select fn_jumlahsemestermhs(%1)").arg(m_student)).toInt(), expected);
}

void TestBillingExportServer::exportRowsReplacedPerStudentAndPeriod()
{
    line(2, 1, 400000, 0);
    line(2, 2, 300000, 0);
    line(2, 3, 0, 0);         // nothing to pay
    line(2, 4, 250000, 1);    // paid
    line(1, 1, 5000000, 0);   // not credit-based
    line(2, 1, 900000, 0, QStringLiteral("2030/2031"));
    // The student's export of another period and another student's of this one are made first;
    // they stay as they are.
    const QString other = q(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_statusaktif = 1 and "
                                           "f_mahasiswa_id > ") + m_student);
    // Written out here because line() always writes for m_student.
    f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                              "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas) values (2, %1, '2031/2032', 1, 1, 1, "
                              "123000, 0)")
                   .arg(other));
    q(QStringLiteral("select fn_export_krs_keuangan_mhs(%1, '2030/2031', 1, 1)").arg(m_student));
    q(QStringLiteral("select fn_export_krs_keuangan_mhs(%1, '2031/2032', 1, 1)").arg(other));
    // Covers every exported row except this student's rows of 2031/2032, the only ones that the
    // calls below may change.
    const QString elsewhere = QStringLiteral("select string_agg(f_mahasiswa_id || ':' || f_thakad || ':' || f_saldo, ',' "
                                             "order by f_mahasiswa_id, f_thakad, f_tahap) from v_keuangankrs where not "
                                             "(f_mahasiswa_id = %1 and f_thakad = '2031/2032')")
                                  .arg(m_student);
    const QString before = q(elsewhere);
    // Makes sure both foreign rows are really in the snapshot; otherwise the comparison at the end
    // could pass without having watched them.
    QVERIFY2(before.contains(QStringLiteral("%1:2030/2031:900000").arg(m_student))
                 && before.contains(QStringLiteral("%1:2031/2032:123000").arg(other)),
             qPrintable(before));
    const QString call = QStringLiteral("select fn_export_krs_keuangan_mhs(%1, '2031/2032', 1, 1)").arg(m_student);
    const QString sks = q(QStringLiteral("select fn_skssemester(%1, '2031/2032', 1, 1)").arg(m_student));
    // The function answers with empty text when it succeeds; its result is in the rows.
    QCOMPARE(q(call), QString());
    // Only tahap 1 and 2 remain: tahap 3 is 0, tahap 4 is paid, and the 5000000 line is of type 1.
    // In this pattern %2 is the sks and %3 the type's code.
    const QString expected = QStringLiteral("%1:1:%3:%2:400000,%1:2:%3:%2:300000")
                                 .arg(m_nim, sks, q(QStringLiteral("select f_kodejeniskeuangan from tbl_jeniskeuangan "
                                                                  "where f_jeniskeuangan_id = 2")));
    QCOMPARE(exportRows(), expected);
    // Again: the same rows, not twice.
    q(call);
    QCOMPARE(exportRows(), expected);
    // A line paid meanwhile leaves the export at the next call.
    f.db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1 where f_mahasiswa_id = %1 and f_thakad = "
                              "'2031/2032' and f_tahap = 2 and f_jeniskeuangan_id = 2")
                   .arg(m_student));
    // Changing the ledger does not touch the export by itself here; the call makes the rows again,
    // and only the 400000 line is left.
    q(call);
    QCOMPARE(exportRows(), QStringLiteral("%1:1:%2:%3:400000")
                               .arg(m_nim, q(QStringLiteral("select f_kodejeniskeuangan from tbl_jeniskeuangan where "
                                                            "f_jeniskeuangan_id = 2")),
                                    sks));
    // The program's own login reads the rows but writes them only through the function.
    QString refusal;
    // If the delete went through, refusal would stay empty and the check below would fail.
    try {
        ExecuteStatement(QStringLiteral("delete from tbl_keuangankrs"));
    } catch (const std::exception &e) {
        refusal = QString::fromUtf8(e.what());
    }
    // Looks for the server's English wording, so the test needs a database that reports its errors
    // in English.
    QVERIFY2(refusal.contains(QLatin1String("permission denied")), qPrintable(refusal));
    // Read through the program's own call and not the fixture's: the login may read, and the
    // refused delete left the one row in place.
    QCOMPARE(CallServerFunction(QStringLiteral("select count(*) from v_keuangankrs where f_thakad = '2031/2032' and "
                                               "f_mahasiswa_id = ") + m_student),
             QStringLiteral("1"));
    // Another period's rows, and another student's, stay untouched by this one.
    QCOMPARE(q(elsewhere), before);
    // The export carries the student's cohort and study programme. A true comparison comes back as
    // the text t; limit 1 is needed because the student has rows in two periods.
    QCOMPARE(q(QStringLiteral("select f_angkatan = (select f_angkatan from tbl_mahasiswa where f_mahasiswa_id = %1) and "
                              "f_progdi_id = (select f_progdi_id from tbl_mahasiswa where f_mahasiswa_id = %1) from "
                              "v_keuangankrs where f_mahasiswa_id = %1 limit 1")
                   .arg(m_student)),
             QStringLiteral("t"));
}

QTEST_MAIN(TestBillingExportServer)
#include "test_billingexport_server.moc"

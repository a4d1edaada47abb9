// The student password lookup ("Cari Password Mahasiswa"): a NIM found shows the student and
// his account's password, one not found shows nothing, a new NIM empties what was shown, and
// the NIM field takes digits only.

#include "core/fieldslots.h"
#include "security/unitCariPasswordMhs.h"
#include "tests/refdata/refdatafixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TestPasswordLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f.tearDown(); }

    void lookup_data();
    void lookup();
    void aNewNimEmptiesWhatWasShown();
    void onlyDigitsReachTheNim();

private:
    // "nim|id|name|cohort|curriculum|password" as the window shows it.
    QString shown() const
    {
        return QStringList{w->edtNIM->text(), FieldHint(w->edtNIM), w->edtNama->text(), w->edtAngkatan->text(),
                           w->edtKurikulum->text(), w->edtPassword->text()}
            .join(QLatin1Char('|'));
    }

    RefdataFixture f;
    TfrmCariPasswordMhs *w = nullptr;
};

void TestPasswordLookup::init()
{
    f.setUp();
    w = new TfrmCariPasswordMhs;
    f.forms << w;
    // Two students: one whose account has a known password, one without an account.
    f.db->exec(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_kurikulum) values "
        "('209911001', 'PEMILIK AKUN', 1, 1, 2021, 2020), ('209911002', 'TANPA AKUN', 1, 1, 2022, 2020); "
        "insert into tbl_password (f_username, f_nama, f_password, f_userid) "
        "select f_npm, f_nama, encr('Rahasia-77'), 4 from tbl_mahasiswa where f_npm = '209911001'"));
}

void TestPasswordLookup::lookup_data()
{
    QTest::addColumn<QString>("nim");
    QTest::addColumn<QString>("expected");  // shown(), %1 the student's id
    QTest::newRow("found, with an account") << "209911001" << "209911001|%1|PEMILIK AKUN|2021|2020|Rahasia-77";
    QTest::newRow("found, without an account") << "209911002" << "209911002|%1|TANPA AKUN|2022|2020|";
    QTest::newRow("not found") << "209911009" << "|||||";
    QTest::newRow("a prefix is not found") << "2099110" << "|||||";
}

void TestPasswordLookup::lookup()
{
    QFETCH(QString, nim);
    QFETCH(QString, expected);
    const QString id = f.scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    w->edtCari->setText(nim);
    w->btnCari->click();
    QCOMPARE(shown(), QString(expected).replace(QLatin1String("%1"), id));
    QCOMPARE(f.dialogs->entries.size(), 0);
    // The GPA shown is the one the lookup refreshed and stored.
    QCOMPARE(w->edtIPK->text(),
             id.isEmpty() ? QString()
                          : f.scalar(QStringLiteral("select coalesce(f_ipk::text, '') from tbl_mahasiswa where "
                                                    "f_mahasiswa_id = ") + id));
}

void TestPasswordLookup::aNewNimEmptiesWhatWasShown()
{
    w->edtCari->setText(QStringLiteral("209911001"));
    w->btnCari->click();
    QVERIFY(!w->edtPassword->text().isEmpty());
    w->edtCari->setText(QStringLiteral("209911002"));
    QCOMPARE(shown(), QStringLiteral("|||||"));
    QCOMPARE(w->edtIPK->text(), QString());
    // Enter in the NIM field looks it up.
    QTest::keyClick(w->edtCari, Qt::Key_Return);
    QVERIFY(shown().startsWith(QStringLiteral("209911002|")));
}

void TestPasswordLookup::onlyDigitsReachTheNim()
{
    w->edtCari->setFocus();
    QTest::keyClicks(w->edtCari, QStringLiteral("20a9-9 1"));
    QCOMPARE(w->edtCari->text(), QStringLiteral("20991"));
    QTest::keyClick(w->edtCari, Qt::Key_Backspace);
    QCOMPARE(w->edtCari->text(), QStringLiteral("2099"));
    QVERIFY(w->edtPassword->isReadOnly());
}

QTEST_MAIN(TestPasswordLookup)
#include "test_passwordlookup.moc"

// The tracer-study participants driven through their form against the database: the list of
// a programme and cohort with the clear passwords, the synchronisation, the profile with its
// password, e-mail and answer reset, and the deletion of accounts.

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/stringgrid.h"
#include "surveys/registerforms.h"
#include "surveys/unitPesertaTracerStudy.h"
#include "surveys/unitTracerProfile.h"
#include "tests/tracer/tracerfixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using P = TfrmPesertaTracerStudy;

// Opens the participants form through the fixture, calls its handlers directly and checks both the
// grid and the database tables. init() creates four accounts before each test, and openList()
// loads the two that belong to programme 1 and cohort 2020. Confirmations and the profile dialog
// are scripted: an answer is queued or a dialog callback registered before the handler that asks
// for it is called, and the recorded questions and messages are compared afterwards. Several tests
// look at the grid both before and after a new browse, because some actions change the database
// without reloading the list.
class TestTracerParticipants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, ahead of the first init(), so the forms are registered before any
    // test opens one.
    void initTestCase() { RegisterSurveysForms(); }
    void init();
    void cleanup() { fx.tearDownTracer(); }

    void listShowsTheProgrammeAndCohortWithClearPasswords();
    void snapshotHoldsNoPassword();
    void synchronisationUsesTheSettingYearAndShowsAtTheNextBrowse_data();
    void synchronisationUsesTheSettingYearAndShowsAtTheNextBrowse();
    void profileUpdatesPasswordAndEmail_data();
    void profileUpdatesPasswordAndEmail();
    void emailIsTypedInLowerCase();
    void answerResetOnlyForCompleteAndShownAtTheNextLoad();
    void tickedAccountsAreDeleted_data();
    void tickedAccountsAreDeleted();
    void deleteKeyRemovesOneAccountAndRenumbers();
    void printButtonIsThereAndDoesNothing();

private:
    // The defaults match T001 and T002. Both filters are set before the browse, because changing a
    // filter does not count as loading the list here.
    P *openList(int progdi = 1, int angkatan = 2020)
    {
        auto *f = fx.open<P>();
        SelectColumnComboByKey(f->cmbJurusan, QString::number(progdi));
        SelectComboByText(f->cmbAngkatan, QString::number(angkatan));
        f->btnBrowseClick();
        return f;
    }
    QString password(const QString &id) const
    {
        // The password is stored encrypted; decr turns it back in the database so that tests can
        // compare clear text.
        return fx.q("select decr(f_password) from tbl_tracerstudy_responden where f_mahasiswa_id = " + id);
    }

    TracerFixture fx;
    // Student ids of T001, T002 and T101, set again by init() for each test.
    QString m_a, m_b, m_other;
};

void TestTracerParticipants::init()
{
    fx.setUpTracer();
    // T002 is added before T001 on purpose of the order check: a list in order of insertion would
    // show them the wrong way round.
    m_b = fx.addParticipant(QStringLiteral("T002"), 1, 2020);
    // The last argument is the time of entry; with it the account counts as complete, while T002,
    // added without one, is incomplete.
    m_a = fx.addParticipant(QStringLiteral("T001"), 1, 2020, QStringLiteral("2026-03-01 10:00"));
    // Another programme here and another cohort below: neither may appear in the default list, and
    // both must survive whatever is done to it.
    m_other = fx.addParticipant(QStringLiteral("T101"), 4, 2020, QStringLiteral("2026-03-02 10:00"));
    fx.addParticipant(QStringLiteral("T201"), 1, 2019);
}

void TestTracerParticipants::listShowsTheProgrammeAndCohortWithClearPasswords()
{
    auto *f = openList();
    QCOMPARE(f->edtBatas->text(), QStringLiteral("2020"));
    QCOMPARE(columnTexts(f->Grid, P::ColNo), (QStringList{"1", "2"}));
    QCOMPARE(columnTexts(f->Grid, P::ColId), (QStringList{m_a, m_b}));
    QCOMPARE(columnTexts(f->Grid, P::ColNpm), (QStringList{"T001", "T002"}));
    QCOMPARE(columnTexts(f->Grid, P::ColNama), (QStringList{"ALUMNI T001", "ALUMNI T002"}));
    QCOMPARE(columnTexts(f->Grid, P::ColPassword), (QStringList{"pw-T001", "pw-T002"}));
    QCOMPARE(columnTexts(f->Grid, P::ColAngkatan), (QStringList{"2020", "2020"}));
    // Dates are shown as day/month/year, so the entry of 2026-03-01 reads 01/03/2026 further down.
    QCOMPARE(columnTexts(f->Grid, P::ColTglLulus), (QStringList{"01/09/2024", "01/09/2024"}));
    QCOMPARE(columnTexts(f->Grid, P::ColStatus), (QStringList{"True", "False"}));
    QCOMPARE(columnTexts(f->Grid, P::ColTglIsi), (QStringList{"01/03/2026", ""}));
    // Row 1 is the first data row.
    QVERIFY(f->Grid->hasCheckBox(P::ColHapus, 1) && !f->Grid->isChecked(P::ColHapus, 1));
    QVERIFY(f->Grid->canEdit(P::ColHapus, 1));
    // A password is read-only in the grid; it is changed through the profile dialog.
    QVERIFY(!f->Grid->canEdit(P::ColPassword, 1));
    // The id column is hidden from the user, yet its cells are filled and can be read as the row's
    // key.
    QVERIFY(f->Grid->isColumnHidden(P::ColId));
    // Another cohort of the programme.
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2019"));
    f->btnBrowseClick();
    QCOMPARE(columnTexts(f->Grid, P::ColNpm), QStringList{"T201"});
}

void TestTracerParticipants::snapshotHoldsNoPassword()
{
    // The browse is what should leave the snapshot file read below, so the returned form is not
    // needed.
    openList();
    QFile file(gCdsDir + "rptTracerAlumni.cds");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Texts are stored as UTF-16: look for the password in that form.
    const QString secret = QStringLiteral("pw-T001");
    const QByteArray bytes = file.readAll();
    QByteArray needle;
    // Writes each character with the high byte first: "p" becomes 00 70. In the other byte order
    // the search would miss a stored password and the test would pass wrongly.
    for (QChar c : secret)
        needle.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    QVERIFY(!bytes.contains(needle));
    // The length is given because a plain C string would end at the first zero byte: 4 characters
    // of 2 bytes make 8. The digits are written as \x30 since a 0 right after \0 would be read as
    // part of the octal escape.
    QVERIFY(bytes.contains(QByteArray("\0T\0\x30\0\x30\0\x31", 8)));  // the NIM is there, so the search works
    plat::ClientDataset snapshot;
    snapshot.loadFromFile(gCdsDir + "rptTracerAlumni.cds");
    // T001 and T002, the same rows as in the grid.
    QCOMPARE(snapshot.recordCount(), 2);
    QStringList names;
    for (const auto &field : snapshot.fields())
        names << field.name;
    QVERIFY(names.contains(QStringLiteral("f_npm")));
    QVERIFY(!names.contains(QStringLiteral("f_password")));
}

void TestTracerParticipants::synchronisationUsesTheSettingYearAndShowsAtTheNextBrowse_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestTracerParticipants::synchronisationUsesTheSettingYearAndShowsAtTheNextBrowse()
{
    QFETCH(bool, confirmed);
    // Takes the other graduates (status 3) out of the running, so that the students added below
    // are the ones the synchronisation can pick up.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_statusaktif = 1 where f_statusaktif = 3 and f_npm not like "
                               "'T%'"));
    fx.db->exec(QStringLiteral("update tbl_tracerstudy_setting set f_value = '2024' where f_kode = 10"));
    // Graduated within the setting year 2024, so this student gets an account; T004 graduated in
    // December 2023 and does not. Hence the expected count is 1, not 2.
    fx.addStudent(QStringLiteral("T003"), 1, 2020, 3, QStringLiteral("2024-03-01"));
    fx.addStudent(QStringLiteral("T004"), 1, 2020, 3, QStringLiteral("2023-12-01"));
    auto *f = openList();
    // The answer has to be queued before the click, which asks for it at once.
    fx.dialogs->confirmAnswers.enqueue(confirmed);
    f->Button1Click();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 1);
    QVERIFY(fx.dialogs->messages().isEmpty());
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy_responden where f_npm in ('T003', 'T004')")),
             confirmed ? QStringLiteral("1") : QStringLiteral("0"));
    // Still two rows even when an account was added: the synchronisation leaves the grid alone
    // until the next browse.
    QCOMPARE(dataRows(f->Grid), 2);
    f->btnBrowseClick();
    QCOMPARE(dataRows(f->Grid), confirmed ? 3 : 2);
    // Row 3 is the new T003, whose generated password has 10 characters.
    if (confirmed)
        QCOMPARE(f->Grid->cell(P::ColPassword, 3).size(), 10);
}

void TestTracerParticipants::profileUpdatesPasswordAndEmail_data()
{
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("storedPassword");
    QTest::newRow("new password") << "Rahasia#9" << "Rahasia#9";
    // Leaving the field empty must not blank the password: T001 keeps pw-T001.
    QTest::newRow("empty field keeps the stored one") << "" << "pw-T001";
}

void TestTracerParticipants::profileUpdatesPasswordAndEmail()
{
    QFETCH(QString, typedPassword);
    QFETCH(QString, storedPassword);
    auto *f = openList();
    // The dialog opens for the current row, so the row is chosen first.
    QVERIFY(selectKey(f->Grid, m_a));
    QStringList shown;
    // The callback runs while the dialog is open, inside the key press below, so it must be
    // registered beforehand. The texts are collected here and compared after the dialog has
    // closed.
    fx.onDialog<TfrmTracerProfile>(QStringLiteral("frmTracerProfile"), [&](TfrmTracerProfile *d) {
        shown << d->edtNIM->text() << d->edtNama->text() << d->edtPassword->text() << d->edtEmail->text();
        d->edtPassword->setText(typedPassword);
        d->edtEmail->setText(QStringLiteral("baru@alumni.example"));
        d->BitBtn1Click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(shown, (QStringList{"T001", "ALUMNI T001", "pw-T001", "aT001@uji.example"}));
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("DATA SUDAH DI UPDATE")});
    QCOMPARE(password(m_a), storedPassword);
    QCOMPARE(fx.q("select f_email from tbl_tracerstudy_responden where f_mahasiswa_id = " + m_a),
             QStringLiteral("baru@alumni.example"));
    // The list was reloaded and shows the password that now holds.
    QCOMPARE(f->Grid->cell(P::ColPassword, 1), storedPassword);
    QCOMPARE(f->Grid->cell(P::ColEmail, 1), QStringLiteral("baru@alumni.example"));
    // The other account must keep its password.
    QCOMPARE(password(m_b), QStringLiteral("pw-T002"));
}

void TestTracerParticipants::emailIsTypedInLowerCase()
{
    auto *f = openList();
    QVERIFY(selectKey(f->Grid, m_b));
    fx.onDialog<TfrmTracerProfile>(QStringLiteral("frmTracerProfile"), [&](TfrmTracerProfile *d) {
        d->edtEmail->clear();
        // Real key events are sent, since the rule concerns typing; setText would not go through
        // the same input path.
        QTest::keyClicks(d->edtEmail, QStringLiteral("Budi.S@Mail.COM"));
        QCOMPARE(d->edtEmail->text(), QStringLiteral("budi.s@mail.com"));
        d->BitBtn1Click();
    });
    // A double click opens the same profile as the Return key does.
    f->GridDblClick();
    QCOMPARE(fx.q("select f_email from tbl_tracerstudy_responden where f_mahasiswa_id = " + m_b),
             QStringLiteral("budi.s@mail.com"));
}

void TestTracerParticipants::answerResetOnlyForCompleteAndShownAtTheNextLoad()
{
    // Both T001 and T101 answer the same question, so a reset that reached beyond the chosen
    // student would show in the second count.
    const QString q1 = fx.addQuestion(1, QStringLiteral("Satu"));
    const QString c1 = fx.addChoice(q1, 1, QStringLiteral("Ya"));
    fx.answer(m_a, q1, c1, QStringLiteral("teks"));
    fx.answer(m_other, q1, c1);
    auto *f = openList();
    // Starts with the value that fails the check, so the test cannot pass if the dialog never
    // opens; enabledComplete and result below start the same way.
    bool enabledIncomplete = true;
    QVERIFY(selectKey(f->Grid, m_b));
    fx.onDialog<TfrmTracerProfile>(QStringLiteral("frmTracerProfile"),
                                   [&](TfrmTracerProfile *d) { enabledIncomplete = d->btnReset->isEnabled(); });
    f->GridDblClick();
    QVERIFY(!enabledIncomplete);

    QVERIFY(selectKey(f->Grid, m_a));
    bool enabledComplete = false;
    int result = -1;
    fx.onDialog<TfrmTracerProfile>(QStringLiteral("frmTracerProfile"), [&](TfrmTracerProfile *d) {
        enabledComplete = d->btnReset->isEnabled();
        // Declines the first reset, after which the one answer must still be there. The queue is
        // then empty, and the second click goes through without a queued answer.
        fx.dialogs->confirmAnswers.enqueue(false);
        d->btnResetClick();
        QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_responden_answer where f_mahasiswa_id = " + m_a), QStringLiteral("1"));
        d->btnResetClick();
        result = d->result();
    });
    f->GridDblClick();
    QVERIFY(enabledComplete);
    QCOMPARE(result, 0);  // the dialog stayed open
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).last(),
             QStringLiteral("Anda Yakin Ingin Hapus Data Tracerstudy yang sudah diisi Alumni ini ?"));
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("DATA SUDAH DIRESET")});
    QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_responden_answer where f_mahasiswa_id = " + m_a), QStringLiteral("0"));
    QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_responden_answer where f_mahasiswa_id = " + m_other), QStringLiteral("1"));
    // The account itself stays but is incomplete again, with no entry date; coalesce keeps the
    // NULL date from blanking the whole text.
    QCOMPARE(fx.q("select f_statuslengkap || '|' || coalesce(f_tanggalentri::text, '-') from tbl_tracerstudy_responden "
                  "where f_mahasiswa_id = " + m_a),
             QStringLiteral("false|-"));
    // The grid still shows the old status, because the reset does not reload it; the browse that
    // follows brings False and an empty date.
    QCOMPARE(f->Grid->cell(P::ColStatus, 1), QStringLiteral("True"));
    f->btnBrowseClick();
    QCOMPARE(f->Grid->cell(P::ColStatus, 1), QStringLiteral("False"));
    QCOMPARE(f->Grid->cell(P::ColTglIsi, 1), QString());
}

void TestTracerParticipants::tickedAccountsAreDeleted_data()
{
    QTest::addColumn<QList<int>>("ticked");  // grid rows
    QTest::addColumn<QStringList>("left");
    QTest::newRow("none ticked") << QList<int>{} << QStringList{"T001", "T002"};
    QTest::newRow("the second") << QList<int>{2} << QStringList{"T001"};
    QTest::newRow("both") << QList<int>{1, 2} << QStringList{};
}

void TestTracerParticipants::tickedAccountsAreDeleted()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, left);
    auto *f = openList();
    for (int r : ticked)
        f->Grid->setChecked(P::ColHapus, r, true);
    // Declines the first click, so all four accounts remain. The ticks have to outlast it, since
    // the second click deletes without ticking again.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->Button3Click();
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy_responden")), QStringLiteral("4"));
    f->Button3Click();
    // One message in total: the declined click gives none, and the confirmed one gives it even
    // when nothing was ticked.
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("DATA TELAH DI UPDATE")});
    QCOMPARE(columnTexts(f->Grid, P::ColNpm), left);
    // With both ticked, 4 - 2 = 2 accounts are left, those of T101 and T201.
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy_responden")),
             QString::number(4 - ticked.size()));
    // Students stay; only their accounts go.
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_mahasiswa where f_npm like 'T%'")), QStringLiteral("4"));
}

void TestTracerParticipants::deleteKeyRemovesOneAccountAndRenumbers()
{
    auto *f = openList();
    // Row 1 is T001; the Delete key acts on the current row and not on ticked ones.
    f->Grid->setCurrentCell(P::ColNama, 1);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{QStringLiteral("Apakah Data Alumni Akan DiHapus ?")});
    QCOMPARE(columnTexts(f->Grid, P::ColNpm), QStringList{"T002"});
    // T002 moves up from number 2 to 1, without a browse in the test.
    QCOMPARE(columnTexts(f->Grid, P::ColNo), QStringList{"1"});
    QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_responden where f_mahasiswa_id = " + m_a), QStringLiteral("0"));
}

// The macro needs only the class declaration, so the body of the last test can follow it.
QTEST_MAIN(TestTracerParticipants)
// "&Cetak" stands among the buttons; clicking it, or its Alt key, neither prints, asks nor
// changes the list.
void TestTracerParticipants::printButtonIsThereAndDoesNothing()
{
    auto *f = openList();
    f->show();
    // Simulated mouse and key input goes to a window that is really on screen, so the test waits
    // for it, unlike those that call the handlers directly.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->btnCetak->text(), QStringLiteral("&Cetak"));
    QVERIFY(f->btnCetak->isVisible() && f->btnCetak->isEnabled());
    // Drops whatever was recorded while the form opened, so that the zero below speaks for the
    // click and the key alone.
    fx.dialogs->clear();
    QTest::mouseClick(f->btnCetak, Qt::LeftButton);
    // The ampersand in the caption makes Alt+C the button's shortcut.
    QTest::keyClick(f, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(fx.dialogs->entries.size(), 0);
    QVERIFY(f->isVisible());
    QCOMPARE(columnTexts(f->Grid, P::ColNpm), (QStringList{"T001", "T002"}));
}

#include "test_tracer_participants.moc"

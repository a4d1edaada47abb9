// The KRS window saving the UKV charges while another workstation holds the student's KRS rows:
// the wait window comes up over the KRS window, and "Batal" ends the save with its sentence and
// nothing written (demo students: krsentryfixture.h).

#include "krs/registerforms.h"
#include "krs/unitKRS.h"
#include "platform/serverwait.h"
#include "platform/stringgrid.h"
#include "tests/krs/krsentryfixture.h"
#include "tests/support/rawconnection.h"
#include "tests/support/shots.h"
#include "tests/support/waitingperson.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <functional>

// Plays two workstations against each other: a second raw connection locks a student's KRS rows,
// then the KRS window tries to save a changed charge. The click on the save button returns after
// the save has ended, so the cancelling has to happen inside it. A callback prepared beforehand
// does that: it looks for the wait window, takes a picture and presses "Batal". The times it notes
// are checked once the click is back.
class TestKrsWait : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterKrsForms(); }
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    void batalEndsASaveThatWaitsForAnotherWorkstation();

private:
    KrsEntryFixture fx;
};

void TestKrsWait::batalEndsASaveThatWaitsForAnotherWorkstation()
{
    // Joins the charges in row order into one text, so a single comparison at the end shows a
    // change in any of them.
    const QString charges = QStringLiteral(
        "select string_agg(k.f_tarifukv::text, ',' order by k.f_krs_id) from tbl_krs k join tbl_mahasiswa s "
        "using (f_mahasiswa_id) where s.f_npm = '%1'").arg(kPaid);
    const QString before = fx.scalar(charges);
    auto *f = fx.openOn<TfrmKRS>(kPaid);
    f->resize(1200, 640);
    f->btnBrowseClick();
    f->Grid->setCell(TfrmKRS::kUkvCol, 1, QStringLiteral("250000"));
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));

    // Sixty is far beyond the few seconds this test needs, so "Batal" ends the wait and not the
    // lock timeout.
    DM->ZDBConn->lockTimeoutSeconds = 60;
    testsupport::RawConnection other(fx.db->name());
    // Row locks last until their transaction ends; without "begin" they would be gone as soon as
    // the select finished.
    other.run(QStringLiteral("begin"));
    other.run(QStringLiteral("select k.f_krs_id from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) "
                             "where s.f_npm = '%1' for update of k").arg(kPaid));

    QElapsedTimer clock;
    qint64 windowAt = -1, batalAt = -1;
    testsupport::WaitingPerson person([&] {
        QWidget *w = plat::ServerWait::window();
        if (!w || !w->isVisible())
            return false;
        if (windowAt < 0) {
            windowAt = clock.elapsed();
            return false;  // one more tick: the seconds shown
        }
        // The picture: the KRS window with the wait window where it stands over it.
        QPixmap canvas = f->grab();
        const QPixmap wait = w->grab();
        const QPoint at = w->mapToGlobal(QPoint(0, 0)) - f->mapToGlobal(QPoint(0, 0));
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), QColor(0, 0, 0, 40));
        // Falls back to the middle when the wait window reaches outside the picture: 400x200 on
        // 1200x640 goes to (599,319) - (199,99) = (400,220).
        const QPoint place = canvas.rect().contains(QRect(at, wait.size())) ? at : canvas.rect().center() - wait.rect().center();
        painter.drawPixmap(place, wait);
        painter.setPen(QColor(60, 60, 60));
        painter.drawRect(QRect(place, wait.size()).adjusted(-1, -1, 0, 0));  // the frame a window manager draws
        painter.end();
        testsupport::saveShot(canvas, QStringLiteral("krs_wait_window.png"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
        batalAt = clock.elapsed();
        return true;
    });
    clock.start();
    QTest::mouseClick(f->btnSimpan, Qt::LeftButton);
    const qint64 sentenceAt = clock.elapsed();

    // The lower bound keeps the window from flashing up on short waits; -1, meaning never seen,
    // fails here too.
    QVERIFY2(windowAt >= 900 && windowAt < 2500, qPrintable(QString::number(windowAt)));
    QVERIFY(batalAt > 0);
    QVERIFY2(sentenceAt - batalAt < 1000, qPrintable(QString::number(sentenceAt - batalAt)));
    qInfo("KRS save: wait window after %.1f s; from \"Batal\" to the sentence %.2f s", windowAt / 1000.0,
          (sentenceAt - batalAt) / 1000.0);
    QCOMPARE(fx.dialogs->errors().size(), 1);
    QCOMPARE(fx.dialogs->errors().first().section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Perintah dibatalkan oleh pengguna; perubahan dari perintah ini tidak disimpan."));
    QCOMPARE(fx.dialogs->messages(), QStringList());
    other.run(QStringLiteral("rollback"));
    QCOMPARE(fx.scalar(charges), before);
}

QTEST_MAIN(TestKrsWait)
#include "test_krs_wait.moc"

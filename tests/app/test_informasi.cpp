// The announcements and online-users window against a real server.

#include "app/unitInformasi.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/stringgrid.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QPushButton>
#include <QtTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

// Checks TfrmInformasi against a scratch database: which announcements Grid lists for an authority
// group, what GridOnline shows, and what happens when the server can't be reached. init() gives
// each test and data row its own database object, data module and dialog recorder, plus five
// announcements, and cleanup() releases them. Creating the form already reads the tables and
// sweeps the online users, so those tests prepare their rows or connection settings first. Results
// are read from grid cells or by SQL through m_db.
class TestInformasi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void announcements_data();
    void announcements();
    void announcementRowShowsDateAndText();
    void noOnlineUserShowsOnlyTheHeader();
    void sweepKeepsLiveSessionsAndDropsStaleRows();
    void userOnlineButtonTogglesTheList();
    void unreachableServerAtCreationGoesToErrorDialog();

private:
    QStringList shownTexts(TfrmInformasi &form) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestInformasi::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    // The form reaches the database through this global, so it must be set before a form is
    // created.
    DM = m_dm.get();
    m_db->configure(DM);
    gDbName = m_db->name();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    ResetSessionState();
    m_db->exec(QStringLiteral("delete from tbl_pengumuman"));
    // Dates count from the server's current_date, so the rows expire the same way whatever day the
    // test runs. The input dates all differ, which leaves newest-first order without ties.
    m_db->exec(QStringLiteral(
        "insert into tbl_pengumuman (f_tanggalinput, f_tanggalexpired, f_pengumuman, f_otoritas_id) values "
        "(current_date - 3, current_date + 5, 'untuk semua', 1),"
        "(current_date - 1, current_date, 'semua, berakhir hari ini', 1),"
        "(current_date - 9, current_date - 1, 'semua, berakhir kemarin', 1),"
        "(current_date - 2, current_date + 5, 'untuk keuangan', 6),"
        "(current_date, current_date + 5, 'untuk BAAK', 5)"));
}

void TestInformasi::cleanup()
{
    m_dialogs.reset();
    m_dm.reset();
    m_db.reset();
}

QStringList TestInformasi::shownTexts(TfrmInformasi &form) const
{
    QStringList out;
    for (int r = 0; r < form.Grid->rowCount(); ++r) {
        const QStringList lines = form.Grid->cell(0, r).split(QLatin1Char('\n'));
        if (lines.size() > 1)
            out << lines.at(1);
    }
    return out;
}

void TestInformasi::announcements_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("shown");
    // Newest first; group 1 reaches every group; an expired one is gone.
    QTest::newRow("before the group choice") << 0 << QStringList{"semua, berakhir hari ini", "untuk semua"};
    // Input dates are 1, 2 and 3 days ago, so the row for group 6 falls between the two for group
    // 1.
    QTest::newRow("finance") << 6 << QStringList{"semua, berakhir hari ini", "untuk keuangan", "untuk semua"};
    QTest::newRow("academic office") << 5 << QStringList{"untuk BAAK", "semua, berakhir hari ini", "untuk semua"};
    // Group 1 gets only rows addressed to 1; it does not see those of groups 5 and 6.
    QTest::newRow("administrators") << 1 << QStringList{"semua, berakhir hari ini", "untuk semua"};
}

void TestInformasi::announcements()
{
    QFETCH(int, group);
    QFETCH(QStringList, shown);
    TfrmInformasi form;
    // Set after the form exists, so the load must use the group as it is now.
    gAuthorityGroupId = group;
    form.LoadAnnouncements();
    QCOMPARE(shownTexts(form), shown);
    // A reload replaces the list.
    form.LoadAnnouncements();
    QCOMPARE(shownTexts(form), shown);
}

void TestInformasi::announcementRowShowsDateAndText()
{
    m_db->exec(QStringLiteral("delete from tbl_pengumuman"));
    // C++ turns \\n into \n, which the E'' literal turns into a real line break. The input date is
    // fixed because the expected cell spells it out.
    m_db->exec(QStringLiteral("insert into tbl_pengumuman (f_tanggalinput, f_tanggalexpired, f_pengumuman, f_otoritas_id) "
                              "values ('2026-08-17', current_date + 1, E'Baris satu\\nBaris dua', 1)"));
    TfrmInformasi form;
    form.LoadAnnouncements();
    QCOMPARE(form.Grid->rowCount(), 1);
    QCOMPARE(form.Grid->cell(0, 0), QStringLiteral("17 Agustus 2026\nBaris satu\nBaris dua\n"));
    // The date and both text lines need three line heights.
    QVERIFY(form.Grid->rowHeight(0) > form.Grid->fontMetrics().height() * 3);
    QCOMPARE(form.Grid->colWidth(0), 360);
}

void TestInformasi::noOnlineUserShowsOnlyTheHeader()
{
    TfrmInformasi form;
    QCOMPARE(form.GridOnline->rowCount(), 2);
    QCOMPARE(form.GridOnline->rowTexts(0), (QStringList{"USERNAME", "NAMA", "IPADDRESS", "LOGIN TIME"}));
    QCOMPARE(form.GridOnline->rowHeight(0), 30);
    // The grid keeps a second row when nobody is online, squeezed to height 0 so that only the
    // header shows.
    QCOMPARE(form.GridOnline->rowHeight(1), 0);
    QVERIFY(form.GridOnline->isHidden());
}

void TestInformasi::sweepKeepsLiveSessionsAndDropsStaleRows()
{
    // Two users log in from two workstations, each on a connection of its own that is closed
    // again (the program keeps none open); a third workstation's window then sweeps.
    for (const auto &[nip, ws] : {std::pair{"199104032019031005", "ws-01"}, std::pair{"199512052021011002", "ws-02"}}) {
        TDM other;
        m_db->configure(&other);
        other.ZQueryRs->setSql(QStringLiteral("select fn_prosesonlineuser(:u, 'Nama', :k, '10.1.1.1')"));
        other.ZQueryRs->param(QStringLiteral("u")).setValue(QString::fromLatin1(nip));
        other.ZQueryRs->param(QStringLiteral("k")).setValue(QString::fromLatin1(ws));
        other.ZQueryRs->open();
        other.ZQueryRs->close();
    }
    // Rows of yesterday and the day before: only the one older than 24 hours is stale.
    m_db->exec(QStringLiteral("insert into tbl_onlineuser (f_username, f_komputer, f_ipaddress, f_datetime) values "
                              "('almost-a-day', 'ws-03', '10.1.1.3', now() - interval '23 hours 50 minutes'), "
                              "('stale', 'ws-04', '10.1.1.4', now() - interval '24 hours 10 minutes')"));
    TfrmInformasi form;
    // The rows lie ten minutes either side of the 24-hour limit, so the test's own running time
    // can't tip them over.
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(f_username, ',' order by f_username) from tbl_onlineuser")),
             QStringLiteral("199104032019031005,199512052021011002,almost-a-day"));
    // The header plus the three users left.
    QCOMPARE(form.GridOnline->rowCount(), 4);
    QCOMPARE(form.GridOnline->rowHeight(1), 25);
    // Another Refresh keeps the live users too.
    form.btnRefreshClick();
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_onlineuser")), QStringLiteral("3"));
}

void TestInformasi::userOnlineButtonTogglesTheList()
{
    TfrmInformasi form;
    QVERIFY(form.GridOnline->isHidden());
    form.LMDButton2->click();
    // The form itself is never shown, so isVisible() would be false either way; isHidden() tells
    // the grid's own state.
    QVERIFY(!form.GridOnline->isHidden());
    form.LMDButton2->click();
    QVERIFY(form.GridOnline->isHidden());
}

void TestInformasi::unreachableServerAtCreationGoesToErrorDialog()
{
    // Changed after init() configured DM and before the form connects; the timeout keeps a silent
    // port from stalling the test.
    DM->ZDBConn->port = 1;
    DM->ZDBConn->connectTimeoutSeconds = 2;
    TfrmInformasi form;
    // Exactly one message: a second failing query during creation must not add another.
    QCOMPARE(m_dialogs->errors().size(), 1);
    QCOMPARE(form.Grid->rowCount(), 1);
    QVERIFY(form.Grid->cell(0, 0).isEmpty());
}

QTEST_MAIN(TestInformasi)
#include "test_informasi.moc"

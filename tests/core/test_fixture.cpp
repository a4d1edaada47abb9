// The test fixture hands a copy on to the next test case as the template made it: as it stands
// when nothing changed it, put back when rows were written, a new one when anything else was.

#include "core/helpers.h"
#include "core/unitDM.h"
#include "scratchdb/testdb.h"

#include <QtTest>

using testsupport::TestDatabase;

class TestFixture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCopyGoesOnAsTheTemplateWasMade_data();
    void aCopyGoesOnAsTheTemplateWasMade();
    void aTemplateServesOnlyTheDayItWasMade_data();
    void aTemplateServesOnlyTheDayItWasMade();
    void theTestRunKeepsTheDayItStarted();

private:
    QString m_previousCopy;
    bool m_previousNeedsNewCopy = true;
    QString m_asMade;  // what the first case read of its fresh copy
};

void TestFixture::aCopyGoesOnAsTheTemplateWasMade_data()
{
    // Each row is a test case of its own; the rows run in this order.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("needsNewCopy");
    QTest::newRow("the program reads") << QStringLiteral("program reads") << false;
    QTest::newRow("the fixture reads") << QStringLiteral("fixture reads") << false;
    QTest::newRow("the program writes a row") << QStringLiteral("program writes") << false;
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("the fixture writes a row") << QStringLiteral("fixture writes") << false;
    QTest::newRow("rows other tables refer to") << QStringLiteral("fixture changes a referenced table") << false;
    QTest::newRow("a table with a generated column") << QStringLiteral("fixture writes a generated column's table") << false;
    QTest::newRow("a sequence drawn") << QStringLiteral("fixture draws and writes") << false;
    QTest::newRow("the fixture makes a table") << QStringLiteral("fixture makes a table") << true;
    QTest::newRow("a setting stored for the database") << QStringLiteral("stored setting") << true;
    QTest::newRow("the program reads again") << QStringLiteral("program reads") << false;
}

void TestFixture::aCopyGoesOnAsTheTemplateWasMade()
{
    QFETCH(QString, action);
    QFETCH(bool, needsNewCopy);
    for (const char *name : {"RUV_TEST_SHARE_CLEAN", "RUV_TEST_PUT_BACK"})
        if (qEnvironmentVariable(name) == QLatin1String("0"))
            QSKIP("copies are not handed on in this run");
    TestDatabase db;
    if (!m_previousCopy.isEmpty())
        QCOMPARE(db.name() == m_previousCopy, !m_previousNeedsNewCopy);
    // Whatever copy it got, it is the template as made: rows, their order, sequences, no table
    // or setting added.
    const QString state = db.scalar(QStringLiteral(
        "select concat_ws(' | ', (select string_agg(f_kodeprogdi || ':' || f_namaprogdi, ',') from tbl_progdi), "
        "(select string_agg(f_kbk_id || f_kategorikbk || f_keterangan, ',') from tbl_kbk), "
        "(select count(*) from tbl_kbkbahankajian), (select count(*) from tbl_mahasiswa), "
        "(select string_agg(f_namauniversitas, ',') from tbl_universitas), "
        "pg_sequence_last_value('tbl_universitas_f_universitas_id_seq'), pg_sequence_last_value('tbl_kbk_f_kbk_id_seq'), "
        "to_regclass('made_here'), (select count(*) from pg_db_role_setting s join pg_database d on d.oid = s.setdatabase "
        "where d.datname = current_database()))"));
    if (m_asMade.isEmpty())
        m_asMade = state;
    QCOMPARE(state, m_asMade);

    TDM dm;
    DM = &dm;
    db.configure(&dm);
    QString out;
    if (action == QLatin1String("program reads")) {
        QueryScalar(QStringLiteral("select count(*) from tbl_universitas"), out);
    } else if (action == QLatin1String("fixture reads")) {
        db.scalar(QStringLiteral("select count(*) from tbl_universitas"));
    } else if (action == QLatin1String("program writes")) {
        DM->ZQueryRs->setSql(QStringLiteral("insert into tbl_universitas (f_namauniversitas) values ('changed')"));
        DM->ZQueryRs->execute();
    } else if (action == QLatin1String("fixture writes")) {
        db.exec(QStringLiteral("insert into tbl_universitas (f_namauniversitas) values ('changed')"));
    } else if (action == QLatin1String("fixture changes a referenced table")) {
        // Emptying it takes the tables that refer to it along; the cascade empties another.
        db.exec(QStringLiteral("update tbl_progdi set f_namaprogdi = 'changed' where f_progdi_id = (select min(f_progdi_id) from tbl_progdi)"));
        db.exec(QStringLiteral("delete from tbl_kbk"));
    } else if (action == QLatin1String("fixture writes a generated column's table")) {
        db.exec(QStringLiteral("update tbl_kbk set f_keterangan = 'changed'"));
    } else if (action == QLatin1String("fixture draws and writes")) {
        db.exec(QStringLiteral("select nextval('tbl_kbk_f_kbk_id_seq')"));
        db.exec(QStringLiteral("update tbl_universitas set f_namauniversitas = 'changed'"));
    } else if (action == QLatin1String("fixture makes a table")) {
        db.exec(QStringLiteral("create table made_here (x int)"));
    } else if (action == QLatin1String("stored setting")) {
        db.exec(QStringLiteral("alter database \"%1\" set work_mem = '7MB'").arg(db.name()));
    }
    DM = nullptr;
    m_previousCopy = db.name();
    m_previousNeedsNewCopy = needsNewCopy;
}

QTEST_MAIN(TestFixture)

void TestFixture::aTemplateServesOnlyTheDayItWasMade_data()
{
    QTest::addColumn<QString>("recordedDay");  // SQL for the day in the template's comment
    QTest::addColumn<bool>("refused");
    QTest::newRow("made today") << QStringLiteral("current_date") << false;
    QTest::newRow("made yesterday (a run that crossed midnight)") << QStringLiteral("current_date - 1") << true;
    QTest::newRow("made tomorrow (a server clock set back)") << QStringLiteral("current_date + 1") << true;
    QTest::newRow("no day recorded (an older template)") << QString() << true;
}

// The demo dates its rows from the server's day when the template is made; a copy used on
// another day would compare tests with the wrong day, so the fixture refuses it with a sentence
// that says what to do.
void TestFixture::aTemplateServesOnlyTheDayItWasMade()
{
    QFETCH(QString, recordedDay);
    QFETCH(bool, refused);
    TestDatabase db;
    const QString comment = recordedDay.isEmpty() ? QStringLiteral("NULL")
                                                  : QStringLiteral("'ruv-template-day:' || (%1)::text").arg(recordedDay);
    db.exec(QStringLiteral("DO $$ BEGIN EXECUTE format('COMMENT ON DATABASE %I IS %s', current_database(), "
                           "quote_nullable(%1)); END $$")
                .arg(comment));
    const QString problem = testsupport::TemplateDayProblem(db.name());
    QCOMPARE(!problem.isEmpty(), refused);
    if (refused)
        QVERIFY2(problem.contains(QLatin1String("scripts/make-template.sh")), qPrintable(problem));
    db.exec(QStringLiteral("DO $$ BEGIN EXECUTE format('COMMENT ON DATABASE %I IS NULL', current_database()); END $$"));
}

// The test command runs the server and the tests in a time zone where the run's day has hours
// left: the template made at the start stays the server's day, and the workstation's, to the end.
void TestFixture::theTestRunKeepsTheDayItStarted()
{
    const QString day = qEnvironmentVariable("RUV_TEST_DAY");
    if (day.isEmpty())
        QSKIP("not run through the test command");
    TestDatabase db;
    QCOMPARE(db.scalar(QStringLiteral("select current_date::text")), day);
    QCOMPARE(QDate::currentDate().toString(Qt::ISODate), day);
    QVERIFY(testsupport::TemplateDayProblem(qEnvironmentVariable("RUV_TEMPLATE_DB")).isEmpty());
}

#include "test_fixture.moc"

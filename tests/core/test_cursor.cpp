// The query's cursor: moves and the start and end flags over small results.

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/query.h"
#include "scratchdb/testdb.h"

#include <QtTest>

using testsupport::TestDatabase;

// Checks where the query's cursor stands and what its start and end flags say after a list of
// moves over results of 0, 1 or 3 rows. The data rows spell the moves as text, and the test body
// turns them into calls on ZQueryRs and then compares record number, bof and eof. One database and
// one data module, made before the first test, serve all the rows, so the body closes the query
// when it is done.
class TestCursor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cursorMovesAndEndFlags_data();
    void cursorMovesAndEndFlags();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
};

void TestCursor::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(m_dm.get());
}

void TestCursor::cleanupTestCase()
{
    // The data module goes before the database object that configured it.
    m_dm.reset();
    m_db.reset();
}

void TestCursor::cursorMovesAndEndFlags_data()
{
    QTest::addColumn<int>("rows");
    // Comma-separated moves, run in order from the first record; an empty text makes no move.
    QTest::addColumn<QString>("moves");   // "recno N" sets the record number
    QTest::addColumn<int>("recNo");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    QTest::newRow("0 rows: opened") << 0 << "" << 0 << true << true;
    QTest::newRow("0 rows: next") << 0 << "next" << 0 << true << true;
    QTest::newRow("0 rows: prior") << 0 << "prior" << 0 << true << true;
    QTest::newRow("0 rows: last") << 0 << "last" << 0 << true << true;
    QTest::newRow("1 row: opened") << 1 << "" << 0 << true << false;
    // With nowhere to go, next raises eof but stays on record 0, and bof is still set from before,
    // so both flags are true on a result that has a row.
    QTest::newRow("1 row: next") << 1 << "next" << 0 << true << true;
    // last clears bof even though the last row is also the first.
    QTest::newRow("1 row: last") << 1 << "last" << 0 << false << false;
    QTest::newRow("1 row: prior") << 1 << "prior" << 0 << true << false;
    QTest::newRow("3 rows: opened") << 3 << "" << 0 << true << false;
    QTest::newRow("3 rows: next") << 3 << "next" << 1 << false << false;
    QTest::newRow("3 rows: next twice") << 3 << "next,next" << 2 << false << false;
    QTest::newRow("3 rows: next past the end") << 3 << "next,next,next" << 2 << false << true;
    QTest::newRow("3 rows: first after the end") << 3 << "next,next,next,first" << 0 << true << false;
    QTest::newRow("3 rows: last") << 3 << "last" << 2 << false << false;
    QTest::newRow("3 rows: last, prior") << 3 << "last,prior" << 1 << false << false;
    // Reaching the first row by prior does not set bof; it takes one more prior that cannot move,
    // as the next case shows.
    QTest::newRow("3 rows: last, prior to the first") << 3 << "last,prior,prior" << 0 << false << false;
    QTest::newRow("3 rows: prior before the start") << 3 << "last,prior,prior,prior" << 0 << true << false;
    QTest::newRow("3 rows: record number 1") << 3 << "recno 1" << 1 << false << false;
    // Setting record number 0 does set bof, unlike arriving there by prior.
    QTest::newRow("3 rows: record number 0") << 3 << "next,recno 0" << 0 << true << false;
    // A number beyond the end is held to the last record, 9 becoming 2, without raising eof.
    QTest::newRow("3 rows: record number beyond") << 3 << "recno 9" << 2 << false << false;
}

void TestCursor::cursorMovesAndEndFlags()
{
    QFETCH(int, rows);
    QFETCH(QString, moves);
    QFETCH(int, recNo);
    QFETCH(bool, bof);
    QFETCH(bool, eof);
    plat::Query *q = m_dm->ZQueryRs;
    OpenQuery(q, QStringLiteral("select g from generate_series(1, :n) g order by g"), {{"n", rows}});
    // the usual loop visits every row once
    int visited = 0;
    for (q->first(); !q->eof(); q->next()) {
        QCOMPARE(int(q->field(0).asInteger()), visited + 1);
        ++visited;
    }
    QCOMPARE(visited, rows);
    // The loop above left the cursor at the end, so the moves start from a known place.
    q->first();
    for (const QString &move : moves.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // In the last branch mid(6) skips "recno " with its blank, so "recno 9" gives 9.
        if (move == QLatin1String("next"))
            q->next();
        else if (move == QLatin1String("prior"))
            q->prior();
        else if (move == QLatin1String("first"))
            q->first();
        else if (move == QLatin1String("last"))
            q->last();
        else
            q->setRecNo(move.mid(6).toInt());
    }
    QCOMPARE(q->recNo(), recNo);
    QCOMPARE(q->bof(), bof);
    QCOMPARE(q->eof(), eof);
    // Records count from 0 and g from 1. The row stays readable at eof: after three nexts over
    // three rows, recNo is 2 and g is 3.
    if (rows > 0)
        QCOMPARE(int(q->field(0).asInteger()), recNo + 1);
    q->close();
}

QTEST_MAIN(TestCursor)
#include "test_cursor.moc"

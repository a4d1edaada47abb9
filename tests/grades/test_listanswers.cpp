// Lists rewritten for a large university give today's answers, row for row: each window's
// statement against the per-row form it replaced (scratchdb/listforms.h), on the demo and on a
// generated university with joint and full classes, for every programme (on the generated one,
// its first), class list, period, cohort and exam the fixture holds.

#include "scratchdb/listforms.h"
#include "scratchdb/testdb.h"
#include "scratchdb/university.h"

#include <QtTest>

#include <memory>

namespace test_listanswers_ns {
using namespace testsupport;

class TestListAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { m_generated.reset(); }
    void sameAnswers_data();
    void sameAnswers();
    void benchChoicesShowRealRows();

private:
    const TestDatabase &generated();
    std::unique_ptr<TestDatabase> m_generated;
};

// 256 students in classes of two: every class list has a joint class and full ones.
const TestDatabase &TestListAnswers::generated()
{
    if (!m_generated) {
        m_generated = std::make_unique<TestDatabase>();
        m_generated->exec(universitySql(4, 2));
        m_generated->exec(QString::fromLatin1(kFunctionsBefore));
    }
    return *m_generated;
}

void TestListAnswers::sameAnswers_data()
{
    QTest::addColumn<bool>("onGenerated");
    QTest::addColumn<int>("form");
    const auto forms = listForms();
    for (bool onGenerated : {false, true})
        for (int i = 0; i < forms.size(); ++i)
            QTest::addRow("%s: %s", onGenerated ? "generated" : "demo", forms[i].name) << onGenerated << i;
}

void TestListAnswers::sameAnswers()
{
    QFETCH(bool, onGenerated);
    QFETCH(int, form);
    std::unique_ptr<TestDatabase> demo;
    if (!onGenerated) {
        demo = std::make_unique<TestDatabase>();
        demo->exec(QString::fromLatin1(kFunctionsBefore));
    }
    const TestDatabase *db_ = demo.get();
    try {
        if (onGenerated)
            db_ = &generated();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    const TestDatabase &db = *db_;
    // Joint classes with registrations: what a class's rows with its members' must count.
    QVERIFY(db.scalar(QStringLiteral("select count(*) from tbl_krs k join tbl_jadwal j using (f_jadwal_id) "
                                     "where j.f_jadwalgabungan_id is not null")).toInt() > 0);
    const ListForm f = listForms()[form];
    // The generated programmes are alike: the first one's choices stand for them all.
    const auto choices = parseListChoices(db.scalar(listChoicesSql(f, onGenerated ? QStringLiteral("progdi_id = 1") : QString())));
    QVERIFY(!choices.isEmpty());
    QStringList differ;
    int nonEmpty = 0;
    for (const ListChoice &values : choices) {
        QString at;
        for (const auto &[name, value] : values)
            at += name + QLatin1Char('=') + value + QLatin1Char(' ');
        QString now, before;
        try {
            now = db.scalar(listRowsSql(bindLiterals(f.now, values), f.columns));
            before = db.scalar(listRowsSql(bindLiterals(f.before, values), f.columns));
        } catch (const std::exception &e) {
            QFAIL(qPrintable(at + QStringLiteral(": ") + QString::fromUtf8(e.what())));
        }
        nonEmpty += !now.startsWith(QStringLiteral("0\n"));
        if (now != before)
            differ << QStringLiteral("%1\nnow:\n%2\nbefore:\n%3").arg(at.trimmed(), now.left(800), before.left(800));
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QStringLiteral("\n\n"))));
    QVERIFY(nonEmpty > 0);  // not only empty lists compared
}

// The bench's own choice of each window compares rows, not two empty lists, on the generated
// university; and there its grade-filling recap has classes whose filled marks fall short of
// their participants (marks never entered, marks of 0), so that count is compared too.
void TestListAnswers::benchChoicesShowRealRows()
{
    const TestDatabase *db = nullptr;
    try {
        db = &generated();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QStringList empty;
    for (const ListForm &f : listForms()) {
        const auto choices = parseListChoices(db->scalar(listChoicesSql(f, QString::fromLatin1(f.sample))));
        QVERIFY2(!choices.isEmpty(), f.name);
        if (db->scalar(QStringLiteral("select count(*) from (%1) x").arg(bindLiterals(f.now, choices.first()))) == "0")
            empty << QString::fromLatin1(f.name);
    }
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QStringLiteral("; "))));
    const ListForm recap = listForms().first();
    QVERIFY(QByteArray(recap.name).startsWith("grade filling recap"));
    const auto choice = parseListChoices(db->scalar(listChoicesSql(recap, QString::fromLatin1(recap.sample)))).first();
    QVERIFY(db->scalar(QStringLiteral("select count(*) from (%1) x where fn_jumlahisinilai < fn_pesertajadwal")
                           .arg(bindLiterals(recap.now, choice)))
                .toInt()
            > 0);
}

QTEST_MAIN(TestListAnswers)

} // namespace test_listanswers_ns

#include "test_listanswers.moc"

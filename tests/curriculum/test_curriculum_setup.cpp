// Course types, the curriculum input window form and the rules the database keeps for the
// course record and its server functions.

#include "tests/curriculum/curriculumfixture.h"

#include "curriculum/unitBatasInputKurikulum.h"
#include "curriculum/unitJenisMatakuliah.h"
#include "curriculum/unitJenisMatakuliah1.h"

#include <QTest>

// Drives the forms through their event handlers and checks the result on two sides: what the form
// shows, and what SQL run through the fixture reads back. The later tests skip the forms and call
// tables and server functions directly. All tests share the fixture f, which is set up and torn
// down around each test function and each data row, so expected counts and codes rest on its seed
// data and not on an earlier test. A callback that answers a dialog has to be registered with
// onDialog before the action that opens the dialog.
class TestCurriculumSetup : public QObject {
    Q_OBJECT
    CurriculumFixture f;

    // The form goes into f.forms before FormCreate runs, so the fixture already knows it if setup
    // fails. FormCreate is called by hand because the constructor alone does not do that step.
    TfrmBatasInputKurikulum *openWindows()
    {
        auto *w = new TfrmBatasInputKurikulum;
        f.forms << w;
        w->FormCreate();
        return w;
    }
    // Selecting the entry and reacting to it are two steps here: the click handler is called
    // explicitly after the selection, and it is what loads the window into the pickers.
    static void choose(TfrmBatasInputKurikulum *w, const QString &programmeId)
    {
        w->cmbJurusan->selectByKey(0, programmeId);
        w->cmbJurusanClick();
    }
    // The date comes from the database, so expectations agree with the server even when the test
    // machine's clock or time zone differs. A negative offset gives "current_date + -3", which is
    // valid SQL for three days back.
    QDate serverDay(int offset = 0) const
    {
        return QDate::fromString(f.scalar(QStringLiteral("select current_date + %1").arg(offset)), Qt::ISODate);
    }
    // Returns both ends as one string such as 05/01/2027-09/01/2027. Tests build their expected
    // text with dd/MM/yyyy and a hyphen, so the two formats must stay alike.
    QString window(const QString &programme) const
    {
        return f.scalar("select to_char(f_batasawal, 'DD/MM/YYYY') || '-' || to_char(f_batasakhir, 'DD/MM/YYYY') "
                        "from tbl_batasinputkurikulum where f_progdi_id = " + f.programmeId(programme));
    }

private Q_SLOTS:
    // Form registration is needed once per run, whereas Qt Test calls init and cleanup again for
    // each row of a data-driven test.
    void initTestCase() { RegisterCurriculumForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void courseTypesAreListedAddedEditedAndDeleted();
    void courseTypeInUseIsRefusedByTheServer();
    void goneCourseTypeOpensEmptyWithoutWarning();

    void windowFormListsEveryWindowByProgrammeName();
    void programmeWithoutWindowProposesToday();
    void savingReplacesTheWindow_data();
    void savingReplacesTheWindow();

    void courseRecordRefusesWhatTheRulesForbid_data();
    void courseRecordRefusesWhatTheRulesForbid();
    void specialisationLinksAreIdempotentAndStayInTheProgramme();
    void listFunctionsNameTheRelations();
    void relationListsAreInCodeThenCreationOrder();
};

// ---- course types

void TestCurriculumSetup::courseTypesAreListedAddedEditedAndDeleted()
{
    auto *b = f.open<TfrmJenisMatakuliah>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Setup Jenis Matakuliah"));
    QCOMPARE(b->Grid->rowTexts(0),
             (QStringList{"No", "ID JENIS MK", "Kode Matakuliah", "Nama Matakuliah", "Urutan", "Komputer", "Nama User", "Tanggal"}));
    // The codes are not alphabetical: the list follows the position column, which the edit further
    // down relies on.
    QCOMPARE(columnTexts(b->Grid, 2), (QStringList{"MPK", "MKK", "MKB", "MPB", "MBB"}));
    QVERIFY(b->Grid->isColumnHidden(1));
    // The mask drops the vertical alignment bits, so only the horizontal part is compared.
    // Arguments are column, then row; row 0 is the heading.
    QCOMPARE(b->Grid->cellAlignment(2, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(b->Grid->cellAlignment(3, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // One callback makes three save attempts: with both fields empty the code is asked for, with
    // only the code filled the name is asked for, and the third attempt saves. A refused save must
    // therefore leave the dialog open and usable.
    f.onDialog<TfrmJenisMatakuliah1>(QStringLiteral("frmJenisMatakuliah1"), [](TfrmJenisMatakuliah1 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Jenis Matakuliah"));
        QCOMPARE(d->edtUrutan->value(), 0);
        d->btnSimpanClick();
        d->edtKode->setText(QStringLiteral("MKW"));
        d->btnSimpanClick();
        d->edtNama->setText(QStringLiteral("Wajib Nasional"));
        d->edtUrutan->setValue(3);  // the same position as MKB
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QCOMPARE(f.dialogs->messages(), (QStringList{"KODE JENIS REQUIRED", "NAMA JENIS REQUIRED"}));
    // Name, position and user are joined into one value. In SQL a null in any of them makes the
    // whole result null, so a column left unset fails the comparison too.
    QCOMPARE(f.scalar("select f_namajenismk || f_urutanjenismk || f_username from tbl_jenismatakuliah where f_kodejenismk = 'MKW'"),
             QStringLiteral("Wajib Nasional3supervisor"));
    QCOMPARE(dataRows(b->Grid), 6);
    const QString id = f.scalar("select f_jenismatakuliah_id from tbl_jenismatakuliah where f_kodejenismk = 'MKW'");

    // Opened on an existing row, the same dialog must show the stored values. Position 9 then
    // moves MKW from beside MKB to the end of the list.
    f.onDialog<TfrmJenisMatakuliah1>(QStringLiteral("frmJenisMatakuliah1"), [](TfrmJenisMatakuliah1 *d) {
        QCOMPARE(d->edtKode->text(), QStringLiteral("MKW"));
        QCOMPARE(d->edtUrutan->value(), 3);
        d->edtUrutan->setValue(9);
        d->btnSimpanClick();
    });
    QVERIFY(selectKey(b->Grid, id));
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(columnTexts(b->Grid, 2).last(), QStringLiteral("MKW"));

    // The row is looked up by key again because the edit moved it, so its earlier row number no
    // longer applies.
    QVERIFY(selectKey(b->Grid, id));
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.count("select count(*) from tbl_jenismatakuliah where f_kodejenismk = 'MKW'"), 0);
    QCOMPARE(dataRows(b->Grid), 5);
}

// Courses in the seed data use MKK, so the delete has to fail on the server. The refusal must
// reach the user as exactly one error, with the record still in both grid and table. The key is
// sent as a real key event here, not by calling the handler.
void TestCurriculumSetup::courseTypeInUseIsRefusedByTheServer()
{
    auto *b = f.open<TfrmJenisMatakuliah>();
    const QString mkk = f.scalar("select f_jenismatakuliah_id from tbl_jenismatakuliah where f_kodejenismk = 'MKK'");
    QVERIFY(selectKey(b->Grid, mkk));
    QTest::keyClick(b->Grid, Qt::Key_Delete);
    QCOMPARE(f.dialogs->errors().size(), 1);
    QVERIFY(rowOfKey(b->Grid, mkk) > 0);
    QCOMPARE(f.count("select count(*) from tbl_jenismatakuliah where f_jenismatakuliah_id = " + mkk), 1);
}

// The record is deleted behind the grid's back, so the grid still offers a row that the database
// no longer has. Courses of that type are detached first, since a type in use cannot be deleted.
void TestCurriculumSetup::goneCourseTypeOpensEmptyWithoutWarning()
{
    auto *b = f.open<TfrmJenisMatakuliah>();
    const QString mbb = f.scalar("select f_jenismatakuliah_id from tbl_jenismatakuliah where f_kodejenismk = 'MBB'");
    f.db->exec("update tbl_matakuliah set f_jenismatakuliah_id = null where f_jenismatakuliah_id = " + mbb +
               "; delete from tbl_jenismatakuliah where f_jenismatakuliah_id = " + mbb);
    // The starting value differs from the expected empty text, so the test fails if the dialog
    // never opens and the callback never runs.
    QString shown = QStringLiteral("?");
    f.onDialog<TfrmJenisMatakuliah1>(QStringLiteral("frmJenisMatakuliah1"), [&](TfrmJenisMatakuliah1 *d) {
        shown = d->edtKode->text() + d->edtNama->text();
        d->btnKeluarClick();
    });
    QVERIFY(selectKey(b->Grid, mbb));
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(shown, QString());
    QVERIFY(f.dialogs->messages().isEmpty());
}

// ---- input windows

void TestCurriculumSetup::windowFormListsEveryWindowByProgrammeName()
{
    auto *w = openWindows();
    QCOMPARE(w->windowTitle(), QStringLiteral("Batas Input Kurikulum"));
    QCOMPARE(w->Grid->rowTexts(0), (QStringList{"No", "Program Studi", "Tanggal Buka", "Tanggal Tutup"}));
    QCOMPARE(dataRows(w->Grid), 3);
    const QStringList names = columnTexts(w->Grid, 1);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    // Nothing chosen yet: the pickers stand on the server's date, the label is empty.
    QCOMPARE(w->edtBatasAwal->date(), serverDay());
    QVERIFY(w->edtUsername->text().isEmpty());
    // MN's window closed yesterday. It must still be loaded like an open one, without a message.
    choose(w, f.programmeId(QStringLiteral("MN")));
    QCOMPARE(w->edtBatasAkhir->date(), serverDay(-1));
    const QStringList lines = w->edtUsername->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("demo"));
    QCOMPARE(lines.at(2), QStringLiteral("DEMO"));
    QVERIFY(f.dialogs->messages().isEmpty());
}

// MN is chosen first so that the pickers and the label hold something other than their starting
// state. Only then does choosing TS prove that they are reset. The single message also shows that
// MN raised none.
void TestCurriculumSetup::programmeWithoutWindowProposesToday()
{
    auto *w = openWindows();
    choose(w, f.programmeId(QStringLiteral("MN")));
    choose(w, f.programmeId(QStringLiteral("TS")));
    QCOMPARE(f.dialogs->messages(), QStringList{"BATAS INPUT KURIKULUM MASIH BELUM ADA"});
    QCOMPARE(w->edtBatasAwal->date(), serverDay());
    QCOMPARE(w->edtBatasAkhir->date(), serverDay());
    QVERIFY(w->edtUsername->text().isEmpty());
    w->btnSimpanClick();  // a one-day window for today
    const QString today = serverDay().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(window(QStringLiteral("TS")), today + "-" + today);
    QCOMPARE(f.scalar("select f_username || f_komputer from tbl_batasinputkurikulum where f_progdi_id = " + f.programmeId("TS")),
             QStringLiteral("supervisorWS-TEST-07"));
    // The three seeded windows plus the new one for TS.
    QCOMPARE(dataRows(w->Grid), 4);
}

// Both columns are offsets in days from the server's date. For example, -3 and 40 give a window
// that opened three days ago and closes in forty days.
void TestCurriculumSetup::savingReplacesTheWindow_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("saved");
    QTest::newRow("longer window") << -3 << 40 << true;
    QTest::newRow("one day") << 5 << 5 << true;
    QTest::newRow("last before first: ignored") << 5 << 4 << false;
}

// TI already has a window, so a save must overwrite it and the grid must stay at three rows. A
// reversed range leaves the stored window as it was, and the form says nothing about it.
void TestCurriculumSetup::savingReplacesTheWindow()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, saved);
    auto *w = openWindows();
    choose(w, f.programmeId(QStringLiteral("TI")));
    const QString before = window(QStringLiteral("TI"));
    w->edtBatasAwal->setDate(serverDay(first));
    w->edtBatasAkhir->setDate(serverDay(last));
    w->btnSimpanClick();
    const QString expected = serverDay(first).toString(QStringLiteral("dd/MM/yyyy")) + "-" +
                             serverDay(last).toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(window(QStringLiteral("TI")), saved ? expected : before);
    QVERIFY(f.dialogs->messages().isEmpty());
    QCOMPARE(dataRows(w->Grid), 3);
    // Adding 1 skips the heading row: a name at index 2 sits in grid row 3. If the name is
    // missing, indexOf returns -1 and row becomes 0, which the next check catches.
    const int row = int(columnTexts(w->Grid, 1).indexOf(f.scalar("select fn_namaprogdi_jenjang(" + f.programmeId("TI") + ")"))) + 1;
    QVERIFY(row > 0);
    // Grid and table must agree in both cases, after a refresh that follows a save and after an
    // ignored one.
    QCOMPARE(w->Grid->cell(2, row) + "-" + w->Grid->cell(3, row), window(QStringLiteral("TI")));
    // The server refuses a reversed window on its own as well.
    QCOMPARE(f.scalar("select fn_prosesbatasinputkurikulum('10/01/2027', '09/01/2027', " + f.programmeId("TI") + ", 'x', 'y')"),
             QStringLiteral("TANGGAL TUTUP SEBELUM TANGGAL BUKA"));
}

// ---- database rules

void TestCurriculumSetup::courseRecordRefusesWhatTheRulesForbid_data()
{
    // Each assignment is pasted into the SET part of an update on course TIF2101 of TI, year 2020.
    // It must stay valid SQL, so that a refusal comes from the rule under test.
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("grade A-") << "f_nilailulus = 'A-'" << true;
    QTest::newRow("grade none") << "f_nilailulus = ''" << true;
    QTest::newRow("grade F") << "f_nilailulus = 'F'" << false;
    QTest::newRow("negative tariff") << "f_tarifmatakuliah = -1" << false;
    QTest::newRow("flag 2") << "f_statusaktif = 2" << false;
    // This row and the next pin the upper limit: 100 itself is allowed, the smallest step above it
    // tried here is not.
    QTest::newRow("weight 100") << "f_kbk_ujitulis_bobot = 100" << true;
    QTest::newRow("weight 100.1") << "f_kbk_ujitulis_bobot = 100.1" << false;
    // TIF2102 exists in the same programme and year, while TIF4101 in the next row belongs to
    // 2024. A code therefore has to be unique only within its year.
    QTest::newRow("duplicate code") << "f_kodemk = 'TIF2102'" << false;
    QTest::newRow("same code, other year") << "f_kodemk = 'TIF4101'" << true;
    QTest::newRow("unknown type") << "f_jenismatakuliah_id = 999" << false;
    QTest::newRow("no semester") << "f_semester = null, f_trimester = null" << true;
}

void TestCurriculumSetup::courseRecordRefusesWhatTheRulesForbid()
{
    QFETCH(QString, assignment);
    QFETCH(bool, accepted);
    const QString id = f.courseId("TI", "2020", "TIF2101");
    bool ok = true;
    // The update bypasses the forms, so a refusal can only come from the database, and it arrives
    // as an exception.
    try {
        f.db->exec("update tbl_matakuliah set " + assignment + " where f_matakuliah_id = " + id);
    } catch (const std::exception &) {
        ok = false;
    }
    QCOMPARE(ok, accepted);
}

void TestCurriculumSetup::specialisationLinksAreIdempotentAndStayInTheProgramme()
{
    const QString course = f.courseId("TI", "2020", "TIF2101");
    const QString rpl = f.scalar("select f_peminatan_id from tbl_peminatan where f_kodeminat = 'RPL' and f_kurikulum = 2020");
    const QString msdm = f.scalar("select f_peminatan_id from tbl_peminatan where f_kodeminat = 'MSDM' and f_kurikulum = 2020");
    // Value 1 links and 0 unlinks. The first arg call fills %1 and %2 together and the second
    // fills %3, giving cint2('1'). An empty result means success; a refusal comes back as text,
    // not as an exception.
    auto link = [&](const QString &minat, int value) {
        return f.scalar(QStringLiteral("select fn_prosesmatakuliahpeminatan(%1, %2, cint2('%3'))").arg(course, minat).arg(value));
    };
    QCOMPARE(link(rpl, 1), QString());
    QCOMPARE(link(rpl, 1), QString());
    QCOMPARE(f.scalar("select fn_kodeminatmk(" + course + ")"), QStringLiteral("RPL"));
    // MSDM belongs to another programme. The refusal must also leave the course's existing link
    // untouched.
    QCOMPARE(link(msdm, 1), QStringLiteral("PEMINATAN BUKAN MILIK PROGRAM STUDI MATAKULIAH"));
    QCOMPARE(f.scalar("select fn_kodeminatmk(" + course + ")"), QStringLiteral("RPL"));
    // Unlinking takes that one pair away: the course's other specialisation and the
    // specialisation's other courses stay.
    const QString jkd = f.scalar("select f_peminatan_id from tbl_peminatan where f_kodeminat = 'JKD' and f_kurikulum = 2020");
    QCOMPARE(link(jkd, 1), QString());
    // Gives RPL up to three more courses, so that an unlink removing too much would show. Pairs
    // that already exist are skipped.
    f.db->exec("insert into tbl_matakuliahpeminatan select f_matakuliah_id, " + rpl + " from tbl_matakuliah where "
               "f_progdi_id = (select f_progdi_id from tbl_matakuliah where f_matakuliah_id = " + course + ") and "
               "f_matakuliah_id <> " + course + " order by f_matakuliah_id limit 3 on conflict do nothing");
    const QString pairs = QStringLiteral("select string_agg(f_matakuliah_id || ':' || f_peminatan_id, ',' order by 1, 2) "
                                         "from tbl_matakuliahpeminatan %1");
    // Taken before unlinking: all pairs except the one about to go. Afterwards the whole table
    // must equal this text.
    const QString others = f.scalar(pairs.arg("where (f_matakuliah_id, f_peminatan_id) <> (" + course + ", " + rpl + ")"));
    QCOMPARE(link(rpl, 0), QString());
    QCOMPARE(link(rpl, 0), QString());
    QCOMPARE(f.scalar(pairs.arg(QString())), others);
    QCOMPARE(f.scalar("select fn_kodeminatmk(" + course + ")"), QStringLiteral("JKD"));
    QCOMPARE(link(jkd, 0), QString());
    // With no link left the function returns "0", not an empty string.
    QCOMPARE(f.scalar("select fn_kodeminatmk(" + course + ")"), QStringLiteral("0"));
}

void TestCurriculumSetup::listFunctionsNameTheRelations()
{
    // Concatenation with null yields null, so this also proves that fn_default turns null into
    // text.
    QCOMPARE(f.scalar("select fn_default(1) || fn_default(0) || fn_default(null)"), QStringLiteral("YaTidakTidak"));
    const QString ai = f.courseId("TI", "2020", "TIF2521");
    QCOMPARE(f.scalar("select fn_matakuliahsyarat(" + ai + ")"),
             QStringLiteral("TIF2102 - Struktur Data\nTIF2314 - Statistika dan Probabilitas"));
    QCOMPARE(f.scalar("select fn_matakuliahsyarat(" + f.courseId("TI", "2020", "TIF2101") + ")"), QString());
    // The joint course names its programmes' twins, each twin the joint course.
    const QString joint = f.courseId("00", "2020", "UMU101");
    QCOMPARE(f.scalar("select fn_matakuliahidentik(" + joint + ")"),
             QStringLiteral("MNJ2105 - Pendidikan Pancasila\nTIF2105 - Pendidikan Pancasila"));
    // The twin names only the joint course, not its fellow twin MNJ2105.
    QCOMPARE(f.scalar("select fn_matakuliahidentik(" + f.courseId("TI", "2020", "TIF2105") + ")"),
             QStringLiteral("UMU101 - Pendidikan Pancasila"));
    // Several specialisations in code order.
    const QString course = f.courseId("TI", "2024", "TIF4101");
    f.db->exec("insert into tbl_matakuliahpeminatan select " + course + ", f_peminatan_id from tbl_peminatan "
               "where f_kurikulum = 2024 and f_kodeminat in ('RPL', 'KSB', 'KCA') and f_progdi_id = " + f.programmeId("TI"));
    QCOMPARE(f.scalar("select fn_kodeminatmk(" + course + ")"), QStringLiteral("KCA,KSB,RPL"));
    QCOMPARE(f.scalar("select fn_jenismatakuliah_kopertis(f_jenismatakuliah_id) from tbl_matakuliah where f_matakuliah_id = " + course),
             QStringLiteral("MKK"));
}

// Requirements and twins, one line per course in code order and, where codes are equal (twins
// of several programmes), in the order the courses were made; for every course, with a joint
// course of eighteen twins under two codes.
void TestCurriculumSetup::relationListsAreInCodeThenCreationOrder()
{
    f.db->exec("insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks) values "
               "(0, 2020, 'UJI900', 'Gabungan', 2)");
    // Makes 9 x 2 = 18 twins: i = 0 gives UJI901 and i = 1 gives UJI902, so p = 3, i = 1 becomes
    // "UJI902 - Kembar 13". Ordering by p, then i alternates the two codes, so creation order
    // alone differs from code order.
    f.db->exec("insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks) select p, 2020, "
               "'UJI90' || (1 + i % 2), 'Kembar ' || i || p, 2 from generate_series(1, 9) p, generate_series(0, 1) i "
               "order by p, i");
    f.db->exec("insert into tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik) select j.f_matakuliah_id, "
               "t.f_matakuliah_id from tbl_matakuliah j, tbl_matakuliah t where j.f_kodemk = 'UJI900' and t.f_kodemk in "
               "('UJI901', 'UJI902')");
    // The same eighteen courses also serve as requirements, so both list functions meet repeated
    // codes.
    f.db->exec("insert into tbl_matakuliahsyarat (f_matakuliah_id, f_matakuliah_id_syarat) select j.f_matakuliah_id, "
               "t.f_matakuliah_id from tbl_matakuliah j, tbl_matakuliah t where j.f_kodemk = 'UJI900' and t.f_kodemk in "
               "('UJI901', 'UJI902')");
    const QString line = QStringLiteral("string_agg(m.f_kodemk || ' - ' || m.f_namamk, E'\\n' order by m.f_kodemk, "
                                        "m.f_matakuliah_id)");
    // One hash covers all courses. string_agg skips nulls, so a function returning null for a
    // course without relations would drop that course here but not in the plain query, and the
    // hashes would differ.
    const QString server = QStringLiteral(
        "select md5(string_agg(f_matakuliah_id || ':' || fn_matakuliahsyarat(f_matakuliah_id) || ':' || "
        "fn_matakuliahidentik(f_matakuliah_id), '|' order by f_matakuliah_id)) from tbl_matakuliah");
    // Rebuilds the same text from the tables without the list functions. Twins are gathered from
    // both sides of the pair table, and the "in" tests list a course once even if a pair is stored
    // both ways. The single arg call fills both %1 places.
    const QString plain = QStringLiteral(
        "select md5(string_agg(c.f_matakuliah_id || ':' || coalesce((select %1 from tbl_matakuliahsyarat s join "
        "tbl_matakuliah m on m.f_matakuliah_id = s.f_matakuliah_id_syarat where s.f_matakuliah_id = c.f_matakuliah_id), "
        "'') || ':' || coalesce((select %1 from tbl_matakuliah m where m.f_matakuliah_id in (select f_matakuliah_id_identik "
        "from tbl_matakuliahidentik where f_matakuliah_id = c.f_matakuliah_id) or m.f_matakuliah_id in (select "
        "f_matakuliah_id from tbl_matakuliahidentik where f_matakuliah_id_identik = c.f_matakuliah_id)), ''), '|' "
        "order by c.f_matakuliah_id)) from tbl_matakuliah c").arg(line);
    QCOMPARE(f.scalar(server), f.scalar(plain));
    QCOMPARE(f.scalar("select split_part(fn_matakuliahidentik(f_matakuliah_id), E'\\n', 10) from tbl_matakuliah "
                      "where f_kodemk = 'UJI900'"),
             QStringLiteral("UJI902 - Kembar 11"));
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class definition.
QTEST_MAIN(TestCurriculumSetup)
#include "test_curriculum_setup.moc"

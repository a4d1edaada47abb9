// The learning and assessment methods of the courses: the tick grid of learning methods and
// the assessment dialog, against the demo curricula of Teknik Informatika.

#include "tests/curriculum/curriculumfixture.h"

#include "core/formregistry.h"
#include "core/shell.h"
#include "curriculum/unitMatakuliahKBK.h"
#include "curriculum/unitMatakuliahKBK1.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QTest>

using Values = QList<double>;  // written test, paper, model, presentation, simulation, other

// Tests the course methods screen, where learning methods are ticked in a grid and the assessment
// of one course is edited in a dialog. Most tests start with openOn, which picks programme and
// curriculum; they then act on the grid or open the dialog on the current row, with its handler
// registered beforehand. The helpers frequencies and weights list the dialog's edits in the order
// used by Values, so one index means the same method throughout. The stored state is read back
// through assessment and learning as bar-separated text.
class TestKbkMethods : public QObject {
    Q_OBJECT
    CurriculumFixture f;

    TfrmMatakuliahKBK *openOn(const QString &programme, const QString &year)
    {
        // The order matters: the programme's click handler fills the list of curriculum years, in
        // which the year is then searched. findText gives -1 for a year the programme lacks, which
        // would leave nothing selected.
        auto *s = f.open<TfrmMatakuliahKBK>();
        s->cmbJurusan->selectByKey(0, f.programmeId(programme));
        s->cmbJurusanClick();
        s->cmbKurikulum->setCurrentIndex(s->cmbKurikulum->findText(year));
        s->cmbKurikulumClick();
        return s;
    }
    static QList<QDoubleSpinBox *> frequencies(TfrmMatakuliahKBK1 *d)
    {
        // Keep this order the same as in weights and in the Values of the test data:
        // assessmentIsCheckedInTenths fills both lists by a common index.
        return {d->edtUjiTulis, d->edtMakalah, d->edtModel, d->edtPresentasi, d->edtSimulasi, d->edtLainnya};
    }
    static QList<QDoubleSpinBox *> weights(TfrmMatakuliahKBK1 *d)
    {
        return {d->edtUjiTulisBobot, d->edtMakalahBobot, d->edtModelBobot, d->edtPresentasiBobot, d->edtSimulasiBobot,
                d->edtLainnyaBobot};
    }
    // The twelve stored values of a course, frequency and weight per method.
    QString assessment(const QString &id) const
    {
        // Frequency and weight alternate here, unlike the two separate lists of edits. The values
        // 1.5 and 33.3 of the first method, for example, start the text with "1.5|33.3".
        return f.scalar("select concat_ws('|', f_kbk_ujitulis_value, f_kbk_ujitulis_bobot, f_kbk_makalah_value, "
                        "f_kbk_makalah_bobot, f_kbk_model_value, f_kbk_model_bobot, f_kbk_presentasi_value, "
                        "f_kbk_presentasi_bobot, f_kbk_simulasi_value, f_kbk_simulasi_bobot, f_kbk_lainnya_value, "
                        "f_kbk_lainnya_bobot) from tbl_matakuliah where f_matakuliah_id = " + id);
    }
    QString learning(const QString &id) const
    {
        // The twelve columns are named in the order of grid columns 4 to 15, so part c of the
        // split text belongs to column 4 + c. A NULL would drop out with its bar and shift the
        // parts after it.
        return f.scalar("select concat_ws('|', f_kbk_ceramah, f_kbk_praktikum, f_kbk_grupdiskusi, f_kbk_roleplay, "
                        "f_kbk_casestudy, f_kbk_discovery, f_kbk_selfdirected, f_kbk_cooperative, f_kbk_colaborative, "
                        "f_kbk_contextual, f_kbk_projectbased, f_kbk_problembased) from tbl_matakuliah where "
                        "f_matakuliah_id = " + id);
    }

private Q_SLOTS:
    void initTestCase() { RegisterCurriculumForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void learningMethodsListTheCurriculumsCourses();
    void learningMethodsAreWrittenForEveryRowAndOddValuesBecomeEmpty();
    void dialogShowsTheStoredAssessment();
    void assessmentIsCheckedInTenths_data();
    void assessmentIsCheckedInTenths();
    void weightOfAnUnusedMethodReturnsToZeroOnLeaving();
    void courseDeletedMeanwhileWarns();

    void assessmentDialogPicture();
};

void TestKbkMethods::learningMethodsListTheCurriculumsCourses()
{
    auto *s = f.open<TfrmMatakuliahKBK>();
    QCOMPARE(s->objectName(), QStringLiteral("frmMatakuliahKBK"));
    QVERIFY(FindFormClass(QStringLiteral("TfrmMatakuliahKBK")));
    s->cmbJurusan->selectByKey(0, f.programmeId(QStringLiteral("TI")));
    s->cmbJurusanClick();
    // The programme's years oldest first, the oldest chosen.
    QCOMPARE(s->cmbKurikulum->currentText(), QStringLiteral("2016"));
    QCOMPARE(s->cmbKurikulum->itemText(s->cmbKurikulum->count() - 1), QStringLiteral("2024"));
    s->cmbKurikulum->setCurrentIndex(s->cmbKurikulum->findText(QStringLiteral("2024")));
    s->cmbKurikulumClick();
    QCOMPARE(s->Grid->colCount(), 16);
    QCOMPARE(s->Grid->rowTexts(0).mid(2, 3), (QStringList{"Kode MK", "Matakuliah ", "Ceramah/Kuliah"}));
    QCOMPARE(s->Grid->cell(15, 0), QStringLiteral("Problem Based Learning"));
    // Number, id, code and name stay in place while the twelve tick columns scroll. The empty grid
    // further down has three fixed columns instead.
    QCOMPARE(s->Grid->fixedCols(), 4);
    QVERIFY(s->Grid->isColumnHidden(1));
    QCOMPARE(dataRows(s->Grid), 41);
    QCOMPARE(s->Grid->cell(2, 1), QStringLiteral("TIF4101"));  // semester, then code
    QCOMPARE(s->Grid->cellAlignment(3, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(!s->Grid->canEdit(3, 1));
    QVERIFY(s->Grid->canEdit(4, 1) && s->Grid->canEdit(15, 1));
    // The demo's methods: lectures everywhere.
    for (int r = 1; r <= 41; ++r)
        QVERIFY(s->Grid->isChecked(4, r));
    const QString id = f.courseId("TI", "2024", "TIF4101");
    const QStringList stored = learning(id).split(QLatin1Char('|'));
    for (int c = 0; c < 12; ++c)
        QCOMPARE(s->Grid->isChecked(4 + c, rowOfKey(s->Grid, id)), stored[c] == QLatin1String("Y"));
    // A header click sorts and renumbers.
    s->Grid->sortByColumn(3, Qt::AscendingOrder);
    s->GridClickSort();
    // Sorting moves the running numbers along with their rows, so they have to be counted again:
    // the last of 41 rows must show 41 whatever the new order.
    QCOMPARE(s->Grid->cell(0, 41), QStringLiteral("41"));
    // A programme without courses: the header only, nothing to open.
    s->cmbJurusan->selectByKey(0, f.programmeId(QStringLiteral("MM")));
    s->cmbJurusanClick();
    QCOMPARE(dataRows(s->Grid), 0);
    QCOMPARE(s->Grid->fixedCols(), 3);
    s->Grid->setCurrentCell(2, 1);
    s->GridKeyDown(Qt::Key_Return);
    QVERIFY(f.dialogs->entries.isEmpty());
}

void TestKbkMethods::learningMethodsAreWrittenForEveryRowAndOddValuesBecomeEmpty()
{
    // Values left by older software: a lower-case letter, a blank and NULL.
    f.db->exec("alter table tbl_matakuliah alter column f_kbk_discovery drop not null");
    const QString odd = f.courseId("TI", "2024", "TIF4102");
    f.db->exec("update tbl_matakuliah set f_kbk_ceramah = 'y', f_kbk_praktikum = ' ', f_kbk_discovery = null, "
               "f_kbk_roleplay = 'Y' where f_matakuliah_id = " + odd);
    auto *s = openOn(QStringLiteral("TI"), QStringLiteral("2024"));
    const int row = rowOfKey(s->Grid, odd);
    QVERIFY(!s->Grid->isChecked(4, row));
    QVERIFY(!s->Grid->isChecked(5, row));
    QVERIFY(!s->Grid->isChecked(9, row));
    QVERIFY(s->Grid->isChecked(7, row));
    // Another workstation changes an untouched course after the load; the save writes back what
    // the grid shows, for every row.
    const QString untouched = f.courseId("TI", "2024", "TIF4101");
    // Taken before the outside change that follows, so it holds what the grid was loaded with and
    // what the save must restore.
    const QString shown = learning(untouched);
    f.db->exec("update tbl_matakuliah set f_kbk_contextual = 'Y', f_kbk_ceramah = '' where f_matakuliah_id = " + untouched);
    // Column 15 is the last method and column 7 the role play set above. With the odd values
    // written back empty, the Y of column 15 is the only one left, behind eleven bars.
    s->Grid->setChecked(15, row, true);
    s->Grid->setChecked(7, row, false);
    s->btnSimpanClick();
    QVERIFY(s->btnSimpan->isEnabled());
    QVERIFY(f.dialogs->entries.isEmpty());
    QCOMPARE(learning(odd), QStringLiteral("|||||||||||Y"));
    QCOMPARE(learning(untouched), shown);
    // All 41 courses start with lectures ticked. The course with the lower-case 'y' was loaded
    // without a tick and is saved empty, which leaves 40; the lecture mark cleared from outside on
    // the other course is back.
    QCOMPARE(f.count("select count(*) from tbl_matakuliah m join tbl_progdi p using (f_progdi_id) where "
                     "p.f_kodeprogdi = 'TI' and f_kurikulum = 2024 and f_kbk_ceramah = 'Y'"),
             40);
    // The other curricula are not touched.
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_kurikulum = 2020 and f_kbk_ceramah <> ''"), 0);
}

void TestKbkMethods::dialogShowsTheStoredAssessment()
{
    auto *s = openOn(QStringLiteral("TI"), QStringLiteral("2024"));
    const QString id = f.courseId("TI", "2024", "TIF4101");  // 4 credits in the demo
    // The weights are 40.0, 20.0, 33.3 and 6.7, together 100.0, so this set passes the dialog's
    // check when it is saved unchanged.
    QCOMPARE(assessment(id), QStringLiteral("2.0|40.0|2.0|20.0|1.0|33.3|1.0|6.7|0.0|0.0|0.0|0.0"));
    f.onDialog<TfrmMatakuliahKBK1>(QStringLiteral("frmMatakuliahKBK1"), [&](TfrmMatakuliahKBK1 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Metode Asesmen"));
        // QCOMPARE allows a tiny tolerance for doubles, which a value such as 33.3 needs because
        // it has no exact binary form.
        QCOMPARE(d->edtModelBobot->value(), 33.3);
        QCOMPARE(d->edtPresentasiBobot->value(), 6.7);
        QCOMPARE(d->edtUjiTulis->value(), 2.0);
        QCOMPARE(d->edtLainnya->value(), 0.0);
        QCOMPARE(d->edtUjiTulis->singleStep(), 0.1);
        QCOMPARE(d->edtUjiTulis->maximum(), 100.0);
        // Saving unchanged stores the same set.
        d->btnSimpanClick();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    QVERIFY(selectKey(s->Grid, id));
    s->GridDblClick(3, s->Grid->currentRow());
    QVERIFY(f.dialogs->messages().isEmpty());
    QCOMPARE(assessment(id), QStringLiteral("2.0|40.0|2.0|20.0|1.0|33.3|1.0|6.7|0.0|0.0|0.0|0.0"));
}

void TestKbkMethods::assessmentIsCheckedInTenths_data()
{
    QTest::addColumn<Values>("frequency");
    QTest::addColumn<Values>("weight");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");   // the weight edit that gets the focus
    QTest::addColumn<QString>("stored");  // empty: the stored set stays as it was
    QTest::addColumn<int>("result");
    const QString same;
    // Without any frequency the save neither warns nor closes the dialog, even though the weights
    // add up to 100.
    QTest::newRow("no method used")
        << Values{0, 0, 0, 0, 0, 0} << Values{50, 50, 0, 0, 0, 0} << "" << "" << same << 0;
    QTest::newRow("only other, all the weight")
        << Values{0, 0, 0, 0, 0, 3} << Values{0, 0, 0, 0, 0, 100} << "" << ""
        << "0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|3.0|100.0" << 1;
    // In tenths this is 333 + 334 + 333 = 1000. Whole numbers avoid the rounding that a sum of
    // binary fractions can pick up.
    QTest::newRow("thirds")
        << Values{1.5, 2, 0, 0, 1, 0} << Values{33.3, 33.4, 0, 0, 33.3, 0} << "" << ""
        << "1.5|33.3|2.0|33.4|0.0|0.0|0.0|0.0|1.0|33.3|0.0|0.0" << 1;
    // 500 + 499 = 999 tenths, one short of the required 1000; the next row has 1001. Both sides of
    // the limit must be refused.
    QTest::newRow("a tenth short")
        << Values{1, 1, 0, 0, 0, 0} << Values{50, 49.9, 0, 0, 0, 0} << "TOTAL BOBOT HARUS 100%" << "" << same << 0;
    QTest::newRow("a tenth over")
        << Values{1, 1, 0, 0, 0, 0} << Values{50, 50.1, 0, 0, 0, 0} << "TOTAL BOBOT HARUS 100%" << "" << same << 0;
    // The weights total 100, so the sum alone would pass. The simulation is used once but has no
    // weight, and the focus must go to exactly that edit.
    QTest::newRow("third method without weight")
        << Values{1, 0, 2, 0, 1, 0} << Values{50, 0, 50, 0, 0, 0} << "BOBOT HARUS DIISI" << "edtSimulasiBobot" << same
        << 0;
    QTest::newRow("first method without weight")
        << Values{1, 1, 0, 0, 0, 0} << Values{0, 100, 0, 0, 0, 0} << "BOBOT HARUS DIISI" << "edtUjiTulisBobot" << same
        << 0;
}

void TestKbkMethods::assessmentIsCheckedInTenths()
{
    QFETCH(Values, frequency);
    QFETCH(Values, weight);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    QFETCH(int, result);
    auto *s = openOn(QStringLiteral("TI"), QStringLiteral("2024"));
    const QString id = f.courseId("TI", "2024", "TIF4102");
    const QString before = assessment(id);
    f.onDialog<TfrmMatakuliahKBK1>(QStringLiteral("frmMatakuliahKBK1"), [&](TfrmMatakuliahKBK1 *d) {
        for (int i = 0; i < 6; ++i) {
            frequencies(d)[i]->setValue(frequency[i]);
            // setValue does not emit editingFinished, so the reset of unused weights on leaving an
            // edit does not step in here. The save meets the numbers exactly as the data row gives
            // them.
            weights(d)[i]->setValue(weight[i]);
        }
        d->btnSimpanClick();
        QCOMPARE(d->result(), result);
        if (!focus.isEmpty())
            QCOMPARE(d->focusWidget(), d->findChild<QWidget *>(focus));
    });
    QVERIFY(selectKey(s->Grid, id));
    s->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(assessment(id), stored.isEmpty() ? before : stored);
}

void TestKbkMethods::weightOfAnUnusedMethodReturnsToZeroOnLeaving()
{
    auto *s = openOn(QStringLiteral("TI"), QStringLiteral("2024"));
    QVERIFY(selectKey(s->Grid, f.courseId("TI", "2024", "TIF4102")));
    f.onDialog<TfrmMatakuliahKBK1>(QStringLiteral("frmMatakuliahKBK1"), [&](TfrmMatakuliahKBK1 *d) {
        d->edtModel->setValue(0);
        d->edtModelBobot->setValue(30);
        // The handler is called directly here, while the later steps emit the edit's signal and so
        // test the connection too.
        d->edtModelBobotExit();
        QCOMPARE(d->edtModelBobot->value(), 0.0);
        // A used method keeps its weight; leaving through the edit's own signal acts alike.
        d->edtLainnya->setValue(0.1);
        d->edtLainnyaBobot->setValue(25.5);
        emit d->edtLainnyaBobot->editingFinished();
        QCOMPARE(d->edtLainnyaBobot->value(), 25.5);
        d->edtLainnya->setValue(0);
        emit d->edtLainnyaBobot->editingFinished();
        QCOMPARE(d->edtLainnyaBobot->value(), 0.0);
        // Leaves by cancelling, so the trial values are not checked for their total and no message
        // may appear.
        d->btnBatalClick();
    });
    // The Enter key of the number pad must open the dialog just like Return, which the other tests
    // use.
    s->GridKeyDown(Qt::Key_Enter);
    QVERIFY(f.dialogs->messages().isEmpty());
}

void TestKbkMethods::courseDeletedMeanwhileWarns()
{
    auto *s = openOn(QStringLiteral("TI"), QStringLiteral("2024"));
    // A course nothing uses yet (a used one cannot be deleted; demo data may use any of them).
    const QString id = f.scalar(QStringLiteral(
        "select min(f_matakuliah_id) from tbl_matakuliah where f_progdi_id = %1 and f_kurikulum = 2024 "
        "and fn_matakuliah_dipakai(f_matakuliah_id) = ''").arg(f.programmeId(QStringLiteral("TI"))));
    // Stops here if the demo has no unused course, since the rest would have nothing to delete.
    QVERIFY(!id.isEmpty());
    QVERIFY(selectKey(s->Grid, id));
    f.onDialog<TfrmMatakuliahKBK1>(QStringLiteral("frmMatakuliahKBK1"), [&](TfrmMatakuliahKBK1 *d) {
        // The dialog is then saved with the values it was opened with. They have to pass the
        // checks first, or the update that finds the row missing is not reached.
        f.db->exec("delete from tbl_matakuliah where f_matakuliah_id = " + id);
        d->btnSimpanClick();
    });
    s->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("NOMOR ID RECORD TIDAK ADA DALAM DATABASE \r\nSEGERA HUBUNGI TEMARO ")});
}

void TestKbkMethods::assessmentDialogPicture()
{
    if (testsupport::shotDir().isEmpty())
        QSKIP("RUV_SHOT_DIR not set");
    auto *s = openOn(QStringLiteral("TI"), QStringLiteral("2024"));
    QVERIFY(selectKey(s->Grid, f.courseId("TI", "2024", "TIF4101")));
    bool saved = false;
    // This handler shows the dialog itself to have something to grab, and returns 0 so that
    // nothing counts as accepted. The flag is checked after the call, which also catches a dialog
    // that did not open.
    f.dialogs->modalHandlers[QStringLiteral("frmMatakuliahKBK1")] = [&](QWidget *w) {
        w->show();
        QTest::qWait(50);
        saved = testsupport::saveShot(w->grab(), QStringLiteral("kbk-metode-asesmen.png"));
        return 0;
    };
    s->GridKeyDown(Qt::Key_Return);
    QVERIFY(saved);
}

QTEST_MAIN(TestKbkMethods)
#include "test_kbk_methods.moc"

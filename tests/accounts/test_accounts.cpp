// Authority groups and menu rights, staff and student accounts, the own password change and
// the parents' passwords, against the demo database; and the round trip from a new group with
// rights to a login that sees exactly those items.

#include "app/UUtama.h"
#include "app/registerall.h"
#include "core/fillers.h"
#include "core/formregistry.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "core/refform.h"
#include "security/menurights.h"
#include "security/radiogroup.h"
#include "security/registerforms.h"
#include "security/unitEnterPassword.h"
#include "security/unitGroupOtoritas.h"
#include "security/unitLogin.h"
#include "security/unitLoginOtorisasi.h"
#include "security/unitOtoritas.h"
#include "security/unitOtoritas1.h"
#include "security/unitPasswordOrtu.h"
#include "security/unitPasswordOrtu1.h"
#include "security/unitSetupUser.h"
#include "security/unitUbahPassword.h"
#include "security/unitUser1.h"
#include "security/unitUserMhs.h"
#include "security/unitUserMhs1.h"
#include "tests/security/sessionfixture.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {
const QString kSupervisorPassword = QStringLiteral("supervisor-test");  // the test template's
const QString kDemoPassword = QStringLiteral("demo-test");
const QString kSiti = QStringLiteral("199307192020122004");   // academic office (5)
const QString kFinance = QStringLiteral("199512052021011002");  // finance (6)
const QString kSitiStaffId = QStringLiteral("(select f_pegawai_id from tbl_pegawai where f_nip = '199307192020122004')");
// Column of the tick box in the rights grid; column 1 holds the menu code and column 2 the
// caption.
constexpr int kGrant = 3;

// Returns the first row whose cell equals the text exactly. Row 0 is the heading, so the search
// starts at 1; a result above 0 means listed, and -1 means not listed.
int rowOf(const plat::StringGrid *grid, int col, const QString &text)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->cell(col, r) == text)
            return r;
    return -1;
}

// The management students of 2024 in the morning class list, of one status.
void loadParents(TfrmPasswordOrtu *f, int status)
{
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("4"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    f->cmbAngkatan->setCurrentText(QStringLiteral("2024"));
    // The status is picked by its position in the box. Position 0 gives the students whose
    // f_statusaktif is 0, which parentsListStatusFilterIsTheStatusCode checks.
    f->cmbStatus->setCurrentIndex(status);
    f->btnTambahClick();
}

// Collects column 0, the key, of each entry in display order, so a comparison with a fixed list
// also checks the order.
QStringList comboKeys(const plat::ColumnComboBox *box)
{
    QStringList keys;
    for (int i = 0; i < box->count(); ++i)
        keys << box->columnText(0, i);
    return keys;
}
} // namespace

// Each test runs in a session of its own: init opens it with a fresh main window, cleanup deletes
// the forms and closes it. Tests call a form's handlers or click its buttons, drive modal dialogs
// through functions registered with onDialog, queue answers for questions and input boxes in
// m_dialogs beforehand, and then read the result back from the database with scalar rather than
// relying on the screen alone.
class TestAccounts : public QObject, protected SessionFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rightsTickedAndSavedAreReadBackThroughFnMenu();
    void captionsAreIndentedByLevel();
    void refreshStoresCaptionsWithoutCodePrefix();
    void menuDialogRenamesRowByItsOldCode();
    void groupIsAddedOnlyWithName();
    void groupWithMembersOrFixedMeaningIsNotDeleted();
    void rightsListPrintsFromSnapshot();
    void staffAccountUpdateWritesAssignmentsGroupAndFlag();
    void staffAssignmentsDecideWhatFillersList();
    void staffWithoutAccountCanBeLookedUpButNotUpdated();
    void staffPasswordReset_data();
    void staffPasswordReset();
    void resetOfVanishedAccountSaysSo();
    void resetOfSupervisorAccountShowsTheRefusal();
    void proposalsAreLongRandomPasswords();
    void failedAccountSaveLeavesOldAssignments();
    void studentResetCancelChangesNothing();
    void passwordWithLeadingBlankChangedThenLogsInAndUnlocks();
    void studentPasswordIsShownOrReplaced();
    void ownPasswordChange_data();
    void ownPasswordChange();
    void ownPasswordChangeStoresNewPasswordOnce();
    void serverPasswordWritersRefuseOnTheirOwn_data();
    void serverPasswordWritersRefuseOnTheirOwn();
    void parentsPasswordIsRegeneratedAndPrintedWithoutReload();
    void parentsPasswordSheetMatchesReference();
    void parentsListStatusFilterIsTheStatusCode();
    void newGroupRightsAreExactlyWhatItsMemberSees();

private:
    // Creates the form through the same helper the program uses and notes it in m_forms, so
    // cleanup deletes it even when a failed check leaves the test early.
    template <class Form>
    Form *open()
    {
        auto *form = static_cast<Form *>(CreateRefForm<Form>());
        m_forms << form;
        return form;
    }
    // Registers what is done with a dialog when it is shown under this object name. The cast is
    // unchecked, so the name and the Dialog type must belong together. A later call with the same
    // name replaces the earlier function. A failed QCOMPARE inside drive leaves only drive; the
    // rest of the test still runs.
    template <class Dialog>
    void onDialog(const QString &objectName, std::function<void(Dialog *)> drive)
    {
        m_dialogs->modalHandlers[objectName] = [drive](QWidget *w) {
            drive(static_cast<Dialog *>(w));
            // The caller sees 1, the value of QDialog::Accepted, whatever drive did; a test that
            // cares how the dialog ended looks at result() inside drive.
            return 1;
        };
    }
    void newMainWindow();
    void login(const QString &user, const QString &password, int groupId);
    QString scalar(const QString &sql) const { return m_db->scalar(sql); }
    int passwordId(const QString &user) const
    {
        return scalar(QStringLiteral("select f_password_id from tbl_password where f_username = '%1'").arg(user)).toInt();
    }

    // QPointer turns null when a form is deleted elsewhere, so the loop in cleanup cannot delete
    // it twice.
    QList<QPointer<QWidget>> m_forms;
};

// Runs once for the whole class, before the first init, because the main window and CreateRefForm
// are used from there on.
void TestAccounts::initTestCase()
{
    RegisterShellForms();
    RegisterSecurityForms();
}

// Called by init and again by tests that log in a second time, so that each login starts from a
// new main window. The report folder and the computer name are set after the window is opened.
void TestAccounts::newMainWindow()
{
    openMainWindow();
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    gComputerName = QStringLiteral("WS-TEST-08");
}

void TestAccounts::init()
{
    openSession();
    newMainWindow();
    // Most tests skip the login and simply act as the supervisor; those that need a real session
    // call login, which sets the user name itself.
    gUserName = QStringLiteral("supervisor");
}

void TestAccounts::cleanup()
{
    // The forms go before the session is closed, so none of them outlives the database connection
    // and dialogs it was opened with. Deleting a null pointer is harmless.
    for (const QPointer<QWidget> &f : m_forms)
        delete f.data();
    m_forms.clear();
    closeSession();
}

// Fills in the login form and presses OK. The handler for the group choice is registered first,
// because that dialog opens while the OK click is still running. The groupId must be one the user
// belongs to.
void TestAccounts::login(const QString &user, const QString &password, int groupId)
{
    m_dialogs->modalHandlers.insert(QStringLiteral("frmLoginOtorisasi"), [groupId](QWidget *form) {
        auto *choice = qobject_cast<TfrmLoginOtorisasi *>(form);
        // rbOtoritas1 lists the group ids as text in the same order as the buttons of rbOtoritas,
        // so the position of the id is the position of the button to click.
        const int index = int(choice->rbOtoritas1.indexOf(QString::number(groupId)));
        choice->rbOtoritas->button(index)->click();
        choice->btnOK->click();
        return int(QDialog::Accepted);
    });
    frmLogin->edtUsername->setText(user);
    frmLogin->edtPassword->setText(password);
    frmLogin->btnOK->click();
}

// ---- authority groups and rights

void TestAccounts::rightsTickedAndSavedAreReadBackThroughFnMenu()
{
    auto *f = open<TfrmOtoritas>();
    QVERIFY(!comboKeys(f->cmbGrup).contains(QStringLiteral("4")));
    SelectColumnComboByKey(f->cmbGrup, QStringLiteral("6"));
    f->cmbGrupClick();
    // In the demo data group 6 has the right to 9_8 but not to 9_7. Starting from one of each lets
    // the test both grant and withdraw a right.
    const int own = rowOf(f->Grid, 1, QStringLiteral("9_8"));
    const int groups = rowOf(f->Grid, 1, QStringLiteral("9_7"));
    QVERIFY(f->Grid->isChecked(kGrant, own));
    QVERIFY(!f->Grid->isChecked(kGrant, groups));

    // A click writes at once.
    f->Grid->setChecked(kGrant, groups, true);
    // setChecked is paired with a direct call of the handler, which stands for the click; the
    // fn_menu results below show that this pair alone reaches the database, without the save
    // button.
    f->GridCheckBoxClick(kGrant, groups, true);
    f->Grid->setChecked(kGrant, own, false);
    f->GridCheckBoxClick(kGrant, own, false);
    QCOMPARE(scalar("select fn_menu(6, '9_7')"), QStringLiteral("1"));
    QCOMPARE(scalar("select fn_menu(6, '9_8')"), QStringLiteral("0"));

    // "Cetak semua" ticks only the grid; "&Simpan" writes every row.
    f->cekAll->setChecked(true);
    f->cekAllClick();
    // Still no stored right for 2_1 although its box is now ticked, which shows that ticking all
    // is held in the grid until it is saved.
    QCOMPARE(scalar("select count(*) from tbl_otoritasmenu where f_otoritas_id = 6 and f_kodemenu = '2_1'"),
             QStringLiteral("0"));
    // One box is cleared before saving, so the save has to handle both states and not merely grant
    // everything.
    f->Grid->setChecked(kGrant, rowOf(f->Grid, 1, QStringLiteral("3_1_1")), false);
    f->btnSimpanClick();
    f->btnSimpanClick();  // twice: the same rights
    // Exactly one code is left without a right, the 3_1_1 cleared above. It counts distinct codes
    // because a code can stand in the menu table more than once.
    QCOMPARE(scalar("select count(distinct f_kodemenu) from tbl_menu m where fn_menu(6, m.f_kodemenu) = 0"),
             QStringLiteral("1"));

    // Reloads the grid, so the loop compares what was read back with fn_menu for each row, not the
    // ticks left over from before.
    f->btnBrowseClick();
    for (int r = 1; r < f->Grid->rowCount(); ++r) {
        const QString code = f->Grid->cell(1, r);
        QCOMPARE(f->Grid->isChecked(kGrant, r),
                 scalar(QStringLiteral("select fn_menu(6, '%1')").arg(code)) == QLatin1String("1"));
    }
    QVERIFY(!f->Grid->isChecked(kGrant, rowOf(f->Grid, 1, QStringLiteral("3_1_1"))));
    // Loading the list also leaves the snapshot that rightsListPrintsFromSnapshot prints from.
    QVERIFY(QFile::exists(gCdsDir + QStringLiteral("daftarotoritas.cds")));
}

void TestAccounts::captionsAreIndentedByLevel()
{
    // This row has a three-part code but f_submenu 0, so its caption shows which of the two sets
    // the indent.
    m_db->exec("insert into tbl_menu (f_kodemenu, f_namamenu, f_mainmenu, f_submenu) values ('9_99_1', 'Uji', 9, 0)");
    auto *f = open<TfrmOtoritas>();
    auto caption = [f](const char *code) { return f->Grid->cell(2, rowOf(f->Grid, 1, QLatin1String(code))); };
    // Nine blanks for each part of the code after the first: 9_7 has one such part and gets 9,
    // while 9_6_1 and 9_99_1 have two and get 18.
    QCOMPARE(caption("9_7"), QString(9, QLatin1Char(' ')) + QStringLiteral("Group User"));
    QCOMPARE(caption("9_6_1"), QString(18, QLatin1Char(' ')) + QStringLiteral("Setup User Staff"));
    QCOMPARE(caption("9_99_1"), QString(18, QLatin1Char(' ')) + QStringLiteral("Uji"));

    // With an empty menu the grid still has a row to stand on, but Return and Delete must not open
    // a dialog or ask anything for it.
    m_db->exec("delete from tbl_menu");
    f->btnBrowseClick();
    QVERIFY(f->Grid->isEmptyList());
    f->Grid->setCurrentCell(1, 1);
    f->GridKeyDown(Qt::Key_Return);
    f->GridKeyDown(Qt::Key_Delete);
    QVERIFY(m_dialogs->entries.isEmpty());
}

void TestAccounts::refreshStoresCaptionsWithoutCodePrefix()
{
    // After a normal login the captions carry their codes, twice where a code is listed twice.
    QStringList codes;
    // Menu items are named N plus the code, so N9_7 yields 9_7; items with another first letter
    // are left out.
    for (QAction *item : CodedLevelItems(Shell().mainMenu()))
        if (item->objectName().startsWith(QLatin1Char('N')))
            codes << item->objectName().mid(1);
    // 9_7 is listed a second time on purpose, which makes PrefixMenuCodes prefix its caption
    // twice.
    codes << QStringLiteral("9_7");
    PrefixMenuCodes(Shell().mainMenu(), codes);
    QCOMPARE(m_main->menuItem(QStringLiteral("N9_7"))->text(), QStringLiteral("9.7  9.7  Group User"));
    // With its row removed, 9_9 shows that a refresh also adds items the table lacks, not only
    // corrects those it has.
    m_db->exec("delete from tbl_menu where f_kodemenu = '9_9'");

    auto *f = open<TfrmOtoritas>();
    // A second refresh must leave the same result: no prefixes creeping back and no rows added
    // twice.
    f->btnReloadClick();
    f->btnReloadClick();
    // The pattern finds a dotted number followed by two blanks at the start of a name, such as
    // "9.7  Group User"; no stored name may still have it.
    QCOMPARE(scalar("select count(*) from tbl_menu where f_namamenu ~ '^[0-9]+(\\.[0-9]+)+  '"), QStringLiteral("0"));
    // string_agg would show a duplicate row as "Group User|Group User", so this checks the name
    // and the single row together.
    QCOMPARE(scalar("select string_agg(f_namamenu, '|') from tbl_menu where f_kodemenu = '9_7'"), QStringLiteral("Group User"));
    QCOMPARE(scalar("select f_namamenu || ' ' || f_mainmenu || ' ' || f_submenu || ' ' || f_flag from tbl_menu "
                    "where f_kodemenu = '9_9'"),
             QStringLiteral("Password Orang Tua 9 9 1"));
    // As many flagged codes as there are different coded menu items; the set drops the extra 9_7
    // added above.
    QCOMPARE(scalar(QStringLiteral("select count(distinct f_kodemenu) from tbl_menu where f_flag = 1")).toInt(),
             int(QSet<QString>(codes.begin(), codes.end()).size()));
    QCOMPARE(f->Grid->cell(2, rowOf(f->Grid, 1, QStringLiteral("9_7"))).trimmed(), QStringLiteral("Group User"));
}

void TestAccounts::menuDialogRenamesRowByItsOldCode()
{
    auto *f = open<TfrmOtoritas>();
    const int row = rowOf(f->Grid, 1, QStringLiteral("9_12"));
    f->Grid->setCurrentCell(1, row);
    // The first OK comes with an empty name and must only bring the message, leaving the dialog
    // usable. The second changes code and name together, so the row can be found only by the code
    // it had when the dialog opened.
    onDialog<TfrmOtoritas1>(QStringLiteral("frmOtoritas1"), [](TfrmOtoritas1 *d) {
        QCOMPARE(d->edtNamaMenu->text(), QStringLiteral("Entri / Edit Pengumuman"));
        d->edtNamaMenu->clear();
        d->btnTambahClick();
        d->edtKodeMenu->setText(QStringLiteral("9_13"));
        d->edtNamaMenu->setText(QStringLiteral("Pengumuman"));
        d->btnTambahClick();
    });
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("NAMA MENU MASIH KOSONG ")});
    QCOMPARE(scalar("select count(*) from tbl_menu where f_kodemenu = '9_12'"), QStringLiteral("0"));
    QCOMPARE(scalar("select f_namamenu from tbl_menu where f_kodemenu = '9_13'"), QStringLiteral("Pengumuman"));
    // The renamed entry stays in the same grid row, now with its new code.
    QCOMPARE(f->Grid->cell(1, row), QStringLiteral("9_13"));
}

void TestAccounts::groupIsAddedOnlyWithName()
{
    auto *f = open<TfrmOtoritas>();
    // Three blanks count as no name: the dialog must not be accepted and nothing may be stored.
    // The same dialog then takes a real name.
    onDialog<TfrmGroupOtoritas>(QStringLiteral("frmGroupOtoritas"), [](TfrmGroupOtoritas *d) {
        d->edtGroup->setText(QStringLiteral("   "));
        d->btnOKClick();
        QVERIFY(d->result() != QDialog::Accepted);
        d->edtGroup->setText(QStringLiteral("Tata Usaha Fakultas"));
        d->btnOKClick();
    });
    f->SpeedButton1Click();
    QCOMPARE(scalar("select count(*) from tbl_otoritas where f_otoritas like 'Tata%'"), QStringLiteral("1"));
    QCOMPARE(scalar("select count(*) from tbl_otoritas where btrim(f_otoritas) = ''"), QStringLiteral("0"));
    QVERIFY(comboKeys(f->cmbGrup).size() == 7);
    QCOMPARE(f->cmbGrup->currentIndex(), 0);  // first in name order again
}

void TestAccounts::groupWithMembersOrFixedMeaningIsNotDeleted()
{
    // The insert returns the new id, so the same helper that reads values can also create the
    // group. It is marked as not predefined, so only its member stands in the way of deleting it.
    const QString id = scalar("insert into tbl_otoritas (f_otoritas, f_predefined) values ('Tata Usaha', 0) returning f_otoritas_id");
    m_db->exec(QStringLiteral("insert into tbl_otoritasuser (f_password_id, f_otoritas_id) values (%1, %2)")
                   .arg(passwordId(kSiti))
                   .arg(id));
    // Gives the group one right, so that the end of the test can see the rights disappear with the
    // group.
    m_db->exec(QStringLiteral("insert into tbl_otoritasmenu values (%1, '9_8')").arg(id));
    auto *f = open<TfrmOtoritas>();

    SelectColumnComboByKey(f->cmbGrup, id);
    f->SpeedButton2->click();
    QCOMPARE(m_dialogs->errors().size(), 1);
    QVERIFY(m_dialogs->errors().first().contains(QStringLiteral("masih mempunyai anggota")));
    QCOMPARE(scalar(QStringLiteral("select count(*) from tbl_otoritasuser where f_otoritas_id = %1").arg(id)), QStringLiteral("1"));

    SelectColumnComboByKey(f->cmbGrup, QStringLiteral("6"));
    // Without its members, group 6 can be refused only because it is a fixed group, so the second
    // error is not the first reason again.
    m_db->exec("delete from tbl_otoritasuser where f_otoritas_id = 6");
    f->SpeedButton2->click();
    QCOMPARE(m_dialogs->errors().size(), 2);
    QCOMPARE(scalar("select count(*) from tbl_otoritas where f_otoritas_id = 6"), QStringLiteral("1"));

    // Without members it goes, its rights with it.
    m_db->exec(QStringLiteral("delete from tbl_otoritasuser where f_otoritas_id = %1").arg(id));
    SelectColumnComboByKey(f->cmbGrup, id);
    // One refusal is queued for the first click, which must leave the group in place. The second
    // click finds the queue empty and goes through, so an unqueued question counts as agreed.
    m_dialogs->confirmAnswers.enqueue(false);
    f->SpeedButton2->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from tbl_otoritas where f_otoritas_id = %1").arg(id)), QStringLiteral("1"));
    f->SpeedButton2->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from tbl_otoritas where f_otoritas_id = %1").arg(id)), QStringLiteral("0"));
    QCOMPARE(scalar(QStringLiteral("select count(*) from tbl_otoritasmenu where f_otoritas_id = %1").arg(id)), QStringLiteral("0"));
    QVERIFY(!comboKeys(f->cmbGrup).contains(id));
}

void TestAccounts::rightsListPrintsFromSnapshot()
{
    auto *f = open<TfrmOtoritas>();
    SelectColumnComboByKey(f->cmbGrup, QStringLiteral("2"));
    f->cmbGrupClick();
    // The report gets its rows from the snapshot written when the group was shown, not from a
    // query of its own, so cmbGrupClick has to come first.
    plat::ClientDataset cds;
    cds.loadFromFile(gCdsDir + QStringLiteral("daftarotoritas.cds"));
    plat::Report rpt;
    QVERIFY(rpt.loadFromFile(gReportDir + QStringLiteral("rptDaftarOtoritas.frf")));
    rpt.setDataset(&cds);
    rpt.setVariable(QStringLiteral("grup"), QStringLiteral("DOSEN"));
    const auto doc = rpt.prepare();
    // The list must run over a page break; the heading with the group and the first menu line are
    // then checked on page one.
    QVERIFY(doc->pages.size() >= 2);
    const QString first = plat::reportPageText(*doc, 0);
    QVERIFY(first.contains(QStringLiteral("GROUP OTORITAS : DOSEN")));
    QVERIFY(first.contains(QStringLiteral("1.1.1  Entri Edit Data Calon Mhs By Staff")));
}

// ---- staff accounts

void TestAccounts::staffAccountUpdateWritesAssignmentsGroupAndFlag()
{
    auto *list = open<TfrmSetupUser>();
    const QStringList keys = comboKeys(list->cmbGrup);
    // Groups 1 and 3 are not offered for staff accounts; group 3 is the one the student screen
    // offers.
    QVERIFY(!keys.contains(QStringLiteral("1")) && !keys.contains(QStringLiteral("3")));
    SelectColumnComboByKey(list->cmbGrup, QStringLiteral("6"));
    list->btnBrowseClick();
    QVERIFY(rowOf(list->Grid, 2, kFinance) > 0);
    QVERIFY(rowOf(list->Grid, 2, kSiti) < 0);
    // A changed search text empties the list at once, so rows found with the old criteria do not
    // stay on screen.
    list->edtUsername->setText(QStringLiteral("x"));
    QVERIFY(list->Grid->isEmptyList());

    // The lookup by edtNIPKeyPress must come first: it fills the name, the ticks and the active
    // flag and enables the update button.
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [](TfrmUser1 *d) {
        d->edtNIP->setText(kSiti);
        d->edtNIPKeyPress();
        QVERIFY(!d->lblNama->text().isEmpty());
        QVERIFY(d->btnUpdateUser->isEnabled());
        QVERIFY(d->cekAktif->isChecked());
        // She starts with programme 1 but not 5, and the two are swapped. Programmes 2 and 3 are
        // left alone to show that untouched ticks survive the save.
        QVERIFY(d->Grid->isChecked(0, rowOf(d->Grid, 1, QStringLiteral("1"))));
        QVERIFY(!d->Grid->isChecked(0, rowOf(d->Grid, 1, QStringLiteral("5"))));
        d->Grid->setChecked(0, rowOf(d->Grid, 1, QStringLiteral("1")), false);
        d->Grid->setChecked(0, rowOf(d->Grid, 1, QStringLiteral("5")), true);
        d->GridKelas->setAllChecked(0, false);
        d->GridKelas->setChecked(0, rowOf(d->GridKelas, 1, QStringLiteral("4")), true);
        d->cekAktif->setChecked(false);
        d->btnUpdateUser->click();
        // Saving again must not add second assignment rows or a second group membership.
        d->btnUpdateUser->click();  // twice: the same state
    });
    // Clears the "x" typed above, which would otherwise hide her from the list that is refreshed
    // after the dialog.
    list->edtUsername->clear();
    list->btnTambahClick();
    QCOMPARE(m_dialogs->errors(), QStringList());
    QVERIFY(!m_dialogs->messages().isEmpty());
    QCOMPARE(m_dialogs->messages().last(), QStringLiteral("ACCOUNT TELAH DI UPDATE"));
    // From 1, 2, 3 the swap leaves 2, 3, 5, and the second save has not doubled any of them.
    QCOMPARE(scalar("select string_agg(f_progdi_id::text, ',' order by 1) from tbl_pegawailokasikerja where f_pegawai_id = " + kSitiStaffId),
             QStringLiteral("2,3,5"));
    QCOMPARE(scalar("select string_agg(f_daftarkelas_id::text, ',') from tbl_pegawailokasikelas where f_pegawai_id = " + kSitiStaffId),
             QStringLiteral("4"));
    // The staff form's ticks: her class list 4 ticked, another not.
    QCOMPARE(scalar(QStringLiteral("select fn_lokasikelasperkuliahan(%1::text, 4) || '' || "
                                   "fn_lokasikelasperkuliahan(%1::text, (select min(f_daftarkelas_id) from tbl_daftarkelas "
                                   "where f_daftarkelas_id <> 4))").arg(kSitiStaffId)),
             QStringLiteral("10"));
    // Her programme 2 unticked on its own: gone from her list only.
    m_db->exec(QStringLiteral("insert into tbl_pegawailokasikerja (f_pegawai_id, f_progdi_id) select f_pegawai_id, 2 "
                              "from tbl_pegawai where f_pegawai_id <> %1 order by f_pegawai_id limit 1 "
                              "on conflict do nothing").arg(kSitiStaffId));
    // Counts the other staff with programme 2. The insert above makes sure of at least one, so a
    // delete that forgot the staff id would change this number.
    const QString othersWithTwo = scalar(QStringLiteral("select count(*) from tbl_pegawailokasikerja where f_progdi_id = 2 "
                                                        "and f_pegawai_id <> %1").arg(kSitiStaffId));
    // The function returns the state it leaves behind, 0 for not assigned and 1 for assigned,
    // which the form uses as its tick.
    QCOMPARE(scalar(QStringLiteral("select fn_proseslokasikerjapegawai(%1, 2, 0)").arg(kSitiStaffId)), QStringLiteral("0"));
    QCOMPARE(scalar("select string_agg(f_progdi_id::text, ',' order by 1) from tbl_pegawailokasikerja where f_pegawai_id = " + kSitiStaffId),
             QStringLiteral("3,5"));
    QCOMPARE(scalar(QStringLiteral("select count(*) from tbl_pegawailokasikerja where f_progdi_id = 2 and f_pegawai_id <> %1")
                        .arg(kSitiStaffId)),
             othersWithTwo);
    // Ticked again, twice: back in her list once; unticked again for what follows.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(scalar(QStringLiteral("select fn_proseslokasikerjapegawai(%1, 2, 1)").arg(kSitiStaffId)), QStringLiteral("1"));
        QCOMPARE(scalar("select string_agg(f_progdi_id::text, ',' order by f_progdi_id) from tbl_pegawailokasikerja "
                        "where f_pegawai_id = " + kSitiStaffId),
                 QStringLiteral("2,3,5"));
    }
    QCOMPARE(scalar(QStringLiteral("select fn_proseslokasikerjapegawai(%1, 2, 0)").arg(kSitiStaffId)), QStringLiteral("0"));
    // The cleared active box is stored as 0 in the account.
    QCOMPARE(scalar(QStringLiteral("select f_statusaktif from tbl_password where f_username = '%1'").arg(kSiti)), QStringLiteral("0"));
    // The group chosen in the list, 6, is added to the 5 she already had instead of replacing it.
    QCOMPARE(scalar(QStringLiteral("select string_agg(f_otoritas_id::text, ',' order by 1) from tbl_otoritasuser "
                                   "where f_password_id = %1").arg(passwordId(kSiti))),
             QStringLiteral("5,6"));
    QVERIFY(rowOf(list->Grid, 2, kSiti) > 0);  // listed under the group at once

    // Switched on again from her row; Delete takes her out of the group only.
    list->Grid->setCurrentCell(2, rowOf(list->Grid, 2, kSiti));
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [](TfrmUser1 *d) {
        QCOMPARE(d->edtNIP->text(), kSiti);
        QVERIFY(!d->cekAktif->isChecked());
        d->cekAktif->setChecked(true);
        d->btnUpdateUser->click();
    });
    list->GridKeyDown(Qt::Key_Return);
    QCOMPARE(scalar(QStringLiteral("select f_statusaktif from tbl_password where f_username = '%1'").arg(kSiti)), QStringLiteral("1"));
    list->Grid->setCurrentCell(2, rowOf(list->Grid, 2, kSiti));
    list->GridKeyDown(Qt::Key_Delete);
    QVERIFY(rowOf(list->Grid, 2, kSiti) < 0);
    // Only the membership in group 6 is gone; the account and group 5 remain.
    QCOMPARE(scalar(QStringLiteral("select string_agg(f_otoritas_id::text, ',') from tbl_otoritasuser "
                                   "where f_password_id = %1").arg(passwordId(kSiti))),
             QStringLiteral("5"));
}

void TestAccounts::staffAssignmentsDecideWhatFillersList()
{
    auto *list = open<TfrmSetupUser>();
    SelectColumnComboByKey(list->cmbGrup, QStringLiteral("5"));
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [](TfrmUser1 *d) {
        d->edtNIP->setText(kSiti);
        d->edtNIPKeyPress();
        // Everything is unticked first, so the expected lists below depend only on the ticks set
        // here and not on her assignments in the demo data.
        d->Grid->setAllChecked(0, false);
        d->Grid->setChecked(0, rowOf(d->Grid, 1, QStringLiteral("4")), true);
        d->Grid->setChecked(0, rowOf(d->Grid, 1, QStringLiteral("8")), true);
        d->GridKelas->setAllChecked(0, false);
        d->GridKelas->setChecked(0, rowOf(d->GridKelas, 1, QStringLiteral("3")), true);
        d->btnUpdateUser->click();
    });
    list->btnTambahClick();

    // The combos stand alone without a form, so only the fillers decide what they contain.
    plat::ColumnComboBox programmes, classes;
    // Stands in for a login as her: the fillers are run with her user name and staff id, and must
    // offer just programmes 4 and 8 and class list 3.
    gUserName = kSiti;
    gUserId = scalar("select " + kSitiStaffId);
    FillProgdiComboForUser(&programmes);
    FillClassComboForUser(&classes);
    QCOMPARE(comboKeys(&programmes), (QStringList{QStringLiteral("4"), QStringLiteral("8")}));
    QCOMPARE(comboKeys(&classes), QStringList{QStringLiteral("3")});

    // Only the user name changes while gUserId stays hers, so the longer programme list comes from
    // being the supervisor and not from another staff id.
    gUserName = QStringLiteral("supervisor");
    FillProgdiComboForUser(&programmes);
    QVERIFY(comboKeys(&programmes).size() > 2);
}

void TestAccounts::staffWithoutAccountCanBeLookedUpButNotUpdated()
{
    // Picks a staff member without an account from the data itself, so the test does not depend on
    // a fixed number.
    const QString nip = scalar("select f_nip from tbl_pegawai g where not exists (select 1 from tbl_password p "
                               "where p.f_username = g.f_nip) order by f_nip limit 1");
    QVERIFY(!nip.isEmpty());
    auto *list = open<TfrmSetupUser>();
    // Drops anything recorded so far, because the end of the test expects no message at all.
    m_dialogs->clear();
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [nip](TfrmUser1 *d) {
        d->edtNIP->setText(nip);
        d->edtNIPKeyPress();
        QVERIFY(!d->lblNama->text().isEmpty());
        QVERIFY(!d->btnUpdateUser->isEnabled());
        QVERIFY(!d->btnLupaPassword->isEnabled());
        // Qt ignores click() on a disabled button, so the update handler does not run.
        d->btnUpdateUser->click();  // disabled: nothing to update
        // Appending a digit makes a number that no longer matches the person found, and the name
        // must vanish already at the change, before the new lookup.
        d->edtNIP->setText(nip + QStringLiteral("9"));
        QVERIFY(d->lblNama->text().isEmpty());
        d->edtNIPKeyPress();  // no staff member: stays empty, no message
        QVERIFY(d->lblNama->text().isEmpty());
    });
    list->btnTambahClick();
    QCOMPARE(m_dialogs->messages(), QStringList());  // no message for a NIP without staff member
    QCOMPARE(m_dialogs->errors(), QStringList());
    QCOMPARE(scalar(QStringLiteral("select count(*) from tbl_password where f_username = '%1'").arg(nip)), QStringLiteral("0"));
}

void TestAccounts::staffPasswordReset_data()
{
    // An answer without a value stands for a cancelled input box, which is different from an empty
    // or blank text.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("stored");  // "<proposal>", "" (nothing stored) or the text
    QTest::newRow("cancel changes nothing") << std::optional<QString>() << QString();
    QTest::newRow("typed text with blanks is stored as typed")
        << std::optional<QString>(QStringLiteral(" rahasia9 ")) << QStringLiteral(" rahasia9 ");
    QTest::newRow("blanks only are not stored") << std::optional<QString>(QStringLiteral("   ")) << QString();
}

void TestAccounts::staffPasswordReset()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, stored);
    // The stored hash before the reset; for a row that stores nothing it has to be the same
    // afterwards.
    const QString before = scalar(QStringLiteral("select f_kunci from tbl_password where f_username = '%1'").arg(kSiti));
    auto *list = open<TfrmSetupUser>();
    // Queued before the dialog opens, since the click on btnLupaPassword asks for the new password
    // while the dialog is being driven.
    m_dialogs->inputAnswers.enqueue(answer);
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [](TfrmUser1 *d) {
        d->edtNIP->setText(kSiti);
        d->edtNIPKeyPress();
        d->btnLupaPassword->click();
    });
    list->btnTambahClick();
    const QString after = scalar(QStringLiteral("select f_kunci from tbl_password where f_username = '%1'").arg(kSiti));
    if (stored.isEmpty()) {
        QCOMPARE(after, before);
        return;
    }
    const QString message = m_dialogs->messages().last();
    const QString prefix = QStringLiteral("PASSWORD PEGAWAI DENGAN NIP = %1 TELAH DIUBAH MENJADI = ").arg(kSiti);
    QVERIFY2(message.startsWith(prefix), qPrintable(message));
    // Everything after the fixed text is taken uncut, so the blanks around " rahasia9 " must
    // appear in the message as well.
    const QString password = message.mid(prefix.size());
    QCOMPARE(password, stored);
    // A salted slow hash, made on the server.
    QVERIFY2(after.startsWith(QLatin1String("$2a$10$")), qPrintable(after));
    // A salted hash differs each time it is made, so it cannot be compared as text; the server
    // function checks whether the password fits it.
    QCOMPARE(scalar(QStringLiteral("select fn_passwordcocok(f_kunci, '%1') from tbl_password where f_username = '%2'")
                        .arg(stored, kSiti)),
             QStringLiteral("t"));
}

void TestAccounts::resetOfVanishedAccountSaysSo()
{
    auto *list = open<TfrmSetupUser>();
    m_dialogs->inputAnswers.enqueue(QStringLiteral("rahasia-baru"));
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [this](TfrmUser1 *d) {
        // The lookup succeeds while the account still exists, so the reset button is enabled; the
        // account is deleted only after that.
        d->edtNIP->setText(kSiti);
        d->edtNIPKeyPress();
        // Another workstation removes the account meanwhile.
        m_db->exec(QStringLiteral("delete from tbl_password where f_username = '%1'").arg(kSiti));
        d->btnLupaPassword->click();
    });
    list->btnTambahClick();
    // A reset that finds no account must say so and name it, instead of reporting a changed
    // password.
    QCOMPARE(m_dialogs->messages().last(), QStringLiteral("PASSWORD TIDAK DIUBAH: ACCOUNT %1 TIDAK ADA").arg(kSiti));
}

void TestAccounts::resetOfSupervisorAccountShowsTheRefusal()
{
    // An account of hers that carries a supervisor's id is not reset from the staff screen.
    m_db->exec(QStringLiteral("update tbl_password set f_userid = 5 where f_username = '%1'").arg(kSiti));
    // Read after the user id was changed, so any difference at the end could come only from the
    // reset.
    const QString before = scalar(QStringLiteral("select f_kunci from tbl_password where f_username = '%1'").arg(kSiti));
    auto *list = open<TfrmSetupUser>();
    m_dialogs->inputAnswers.enqueue(QStringLiteral("rahasia-baru"));
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [](TfrmUser1 *d) {
        d->edtNIP->setText(kSiti);
        d->edtNIPKeyPress();
        d->btnLupaPassword->click();
    });
    list->btnTambahClick();
    QCOMPARE(m_dialogs->messages().last(),
             QStringLiteral("ACCOUNT SUPERVISOR TIDAK DAPAT DIUBAH DARI LAYAR INI, PASSWORD TIDAK DIUBAH"));
    // The message alone would not prove the refusal, so the stored hash is compared too.
    QCOMPARE(scalar(QStringLiteral("select f_kunci from tbl_password where f_username = '%1'").arg(kSiti)), before);
}

void TestAccounts::proposalsAreLongRandomPasswords()
{
    // Twelve of 56 symbols: about 70 bits; never twice the same.
    const QString proposals = scalar("select string_agg(fn_randompassword(), ',') from generate_series(1, 200)");
    const QStringList list = proposals.split(QLatin1Char(','));
    // A set drops duplicates, so 200 entries left from 200 proposals means that none came twice.
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 200);
    // Twelve letters and digits, without I, O, l, 0 and 1, which are easily mistaken for each
    // other on paper.
    const QRegularExpression shape(QStringLiteral("^[A-HJ-NP-Za-km-z2-9]{12}$"));
    for (const QString &p : list)
        QVERIFY2(shape.match(p).hasMatch(), qPrintable(p));
}

// ---- student accounts

void TestAccounts::studentPasswordIsShownOrReplaced()
{
    // One query brings the student number, programme and cohort joined by commas, so all three
    // belong to the same student.
    const QStringList student = scalar("select m.f_npm || ',' || m.f_progdi_id || ',' || m.f_angkatan from v_passwordmhs v "
                                       "join tbl_mahasiswa m on m.f_npm = v.f_username order by 1 limit 1")
                                    .split(QLatin1Char(','));
    const QString nim = student.at(0);
    auto *list = open<TfrmUserMhs>();
    // This screen offers the student group alone.
    QCOMPARE(comboKeys(list->cmbGrup), QStringList{QStringLiteral("3")});
    SelectColumnComboByKey(list->cmbJurusan, student.at(1));
    list->cmbAngkatan->setCurrentText(student.at(2));
    // The whole list of the programme's cohort, and what a search finds in it, by name.
    for (const QString &text : {QStringLiteral("A"), QString()}) {
        list->edtUsername->setText(text);
        list->btnBrowseClick();
        QStringList shown;
        for (int r = list->Grid->fixedRows(); r < list->Grid->rowCount(); ++r)
            shown << list->Grid->cell(3, r);
        // Builds the expected names from the same rules in SQL: "A" becomes the pattern %A%, and
        // an empty text becomes %%, which matches each name and so gives the whole cohort.
        const QString byName = scalar(QStringLiteral("select string_agg(f_nama, '|' order by f_nama) from v_passwordmhs "
                                                     "where f_otoritas_id = 3 and f_progdi_id = %1 and f_angkatan = %2 "
                                                     "and (f_username like '%%3%' or upper(f_nama) like '%%3%')")
                                          .arg(student.at(1), student.at(2), text));
        // Two separators mean at least three names; with fewer, the comparison would say little
        // about the order.
        QVERIFY2(byName.count(QLatin1Char('|')) >= 2, qPrintable(byName));
        QCOMPARE(shown.join(QLatin1Char('|')), byName);
    }
    const int row = rowOf(list->Grid, 2, nim);
    QVERIFY(row > 0);
    list->Grid->setCurrentCell(2, row);
    m_dialogs->clear();
    // The reset button first asks whether to show the password: the first click is answered with
    // yes and shows it, the second with no and goes on to the input box.
    m_dialogs->confirmAnswers << true << false;  // first show, then replace
    m_dialogs->inputAnswers.enqueue(QStringLiteral("mhs-baru "));  // the proposal edited, stored as typed
    onDialog<TfrmUserMhs1>(QStringLiteral("frmUserMhs1"), [](TfrmUserMhs1 *d) {
        // Opened from a row, the dialog is bound to that student: the number cannot be edited and
        // the search button is hidden.
        QVERIFY(!d->edtNIP->isEnabled());
        QVERIFY(d->btnSearch->isHidden());
        QVERIFY(!d->lblNama->text().isEmpty());
        d->btnLupaPassword->click();
        d->btnLupaPassword->click();
    });
    list->GridKeyDown(Qt::Key_Return);
    const QStringList messages = m_dialogs->messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0), QStringLiteral("Password User = ") + kDemoPassword);
    const QString prefix = QStringLiteral("PASSWORD MAHASISWA DENGAN NIM = %1 TELAH DIUBAH MENJADI = ").arg(nim);
    QVERIFY(messages.at(1).startsWith(prefix));
    QCOMPARE(messages.at(1).mid(prefix.size()), QStringLiteral("mhs-baru "));
    // Student passwords can be read back in plain text, so the stored value is compared directly,
    // including its trailing blank.
    QCOMPARE(scalar(QStringLiteral("select fn_passwordmhs('%1')").arg(nim)), QStringLiteral("mhs-baru "));
}

// ---- own password

void TestAccounts::ownPasswordChange_data()
{
    // Each row changes one thing that must be refused and names the message expected for it.
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong old password") << "salah-sekali" << "barupass1" << "barupass1"
                                        << "PASSWORD LAMA SALAH, PASSWORD TIDAK DIUBAH";
    // An old password of two blanks is treated as missing, not as wrong.
    QTest::newRow("old missing") << "  " << "barupass1" << "barupass1" << "PASSWORD LAMA TIDAK BOLEH KOSONG, ULANGI KEMBALI ";
    QTest::newRow("five characters") << kDemoPassword << "abcde" << "abcde" << "PASSWORD MINIMAL 6 KARAKTER, ULANGI KEMBALI ";
    // Six characters as typed but only four without the outer blanks; the minimum counts the
    // trimmed length, although the password itself is stored untrimmed.
    QTest::newRow("six only with blanks") << kDemoPassword << " abcd " << " abcd " << "PASSWORD MINIMAL 6 KARAKTER, ULANGI KEMBALI ";
    // The confirmation is compared exactly, so one trailing blank is enough to make it differ.
    QTest::newRow("confirmation differs by a blank") << kDemoPassword << "abcdef" << "abcdef " << "KONFIRMASI PASSWORD BARU TIDAK SAMA, ULANGI KEMBALI ";
}

void TestAccounts::ownPasswordChange()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    // Without a login nobody has set the account id that the dialog changes, so the test sets it.
    gPasswordId = passwordId(kSiti);
    auto *f = open<TfrmUbahPassword>();
    f->edtPasswordLama->setText(oldPassword);
    f->edtPasswordBaru->setText(newPassword);
    f->edtKonfirmasiPassword->setText(confirmation);
    f->btnUbahPasswordClick();
    QCOMPARE(m_dialogs->messages(), QStringList{message});
    // Whatever the reason for the refusal, the old password must still fit the stored hash.
    QCOMPARE(scalar(QStringLiteral("select fn_passwordcocok(f_kunci, '%1') from tbl_password where f_password_id = %2")
                        .arg(kDemoPassword)
                        .arg(gPasswordId)),
             QStringLiteral("t"));
}

void TestAccounts::ownPasswordChangeStoresNewPasswordOnce()
{
    gPasswordId = passwordId(kSiti);
    auto *f = open<TfrmUbahPassword>();
    f->edtPasswordLama->setText(kDemoPassword);
    f->edtPasswordBaru->setText(QStringLiteral("kopi-tubruk"));
    f->edtKonfirmasiPassword->setText(QStringLiteral("kopi-tubruk"));
    f->btnUbahPasswordClick();
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("PASSWORD ANDA TELAH DIUBAH, GUNAKAN PASSWORD BARU PADA LOGIN BERIKUTNYA")});
    // Unlike the refusals, a stored change closes the dialog as accepted.
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(scalar(QStringLiteral("select fn_passwordcocok(f_kunci, 'kopi-tubruk') from tbl_password where f_password_id = %1").arg(gPasswordId)),
             QStringLiteral("t"));
    // The repeated call changed nothing and counted no failure.
    QCOMPARE(scalar("select count(*) from tbl_loginfailure"), QStringLiteral("0"));
}

void TestAccounts::passwordWithLeadingBlankChangedThenLogsInAndUnlocks()
{
    // Nothing trims a password: the change stores the blanks, the login and the lock screen
    // need them.
    login(kSiti, kDemoPassword, 5);
    // A real login is needed here, because the lock screen later has to deal with a session whose
    // password changed after it was opened.
    QCOMPARE(gSessionOpen, quint8(1));
    auto *f = open<TfrmUbahPassword>();
    f->edtPasswordLama->setText(kDemoPassword);
    f->edtPasswordBaru->setText(QStringLiteral(" kopi-tubruk"));
    f->edtKonfirmasiPassword->setText(QStringLiteral(" kopi-tubruk"));
    f->btnUbahPasswordClick();
    QCOMPARE(m_dialogs->messages().last(),
             QStringLiteral("PASSWORD ANDA TELAH DIUBAH, GUNAKAN PASSWORD BARU PADA LOGIN BERIKUTNYA"));

    // The lock screen compares with the password as it is now.
    {
        // The block ends the life of the lock dialog before the main window is replaced below.
        TPasswordDlg lock;
        lock.Password->setText(kDemoPassword);
        lock.OKBtnClick();
        // The password used at login no longer unlocks, so the lock screen does not rely on the
        // one typed back then.
        QCOMPARE(gUnlocked, quint8(0));
        lock.Password->setText(QStringLiteral("kopi-tubruk"));
        lock.OKBtnClick();
        // The new password without its leading blank is refused too; only the exact text opens the
        // screen.
        QCOMPARE(gUnlocked, quint8(0));
        lock.Password->setText(QStringLiteral(" kopi-tubruk"));
        lock.OKBtnClick();
        QCOMPARE(gUnlocked, quint8(1));
    }

    // The second login gets a new main window, and the messages are cleared so that the failed
    // attempt is the only one recorded.
    newMainWindow();
    m_dialogs->clear();
    login(kSiti, QStringLiteral("kopi-tubruk"), 5);
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("ERROR LOGIN, SILAHKAN COBA LAGI ? ")});
    // After the failed attempt the same login form accepts the exact password, so one mistake does
    // not end the login.
    login(kSiti, QStringLiteral(" kopi-tubruk"), 5);
    QCOMPARE(gSessionOpen, quint8(1));
    QCOMPARE(gUserName, kSiti);
}

void TestAccounts::failedAccountSaveLeavesOldAssignments()
{
    // The two queries are kept as text because the same ones run before and after the failed save.
    const QString programmes = "select string_agg(f_progdi_id::text, ',' order by 1) from tbl_pegawailokasikerja where f_pegawai_id = " + kSitiStaffId;
    const QString classes = "select string_agg(f_daftarkelas_id::text, ',' order by 1) from tbl_pegawailokasikelas where f_pegawai_id = " + kSitiStaffId;
    const QString oldProgrammes = scalar(programmes), oldClasses = scalar(classes);
    // The account's own update, the last step of the save, fails.
    m_db->exec(QStringLiteral("create function tg_fail() returns trigger language plpgsql as "
                              "$$ begin raise exception 'disk penuh'; end $$; "
                              "create trigger fail before update on tbl_password for each row execute function tg_fail()"));
    auto *list = open<TfrmSetupUser>();
    SelectColumnComboByKey(list->cmbGrup, QStringLiteral("6"));
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [](TfrmUser1 *d) {
        d->edtNIP->setText(kSiti);
        d->edtNIPKeyPress();
        // The ticks are set well away from the stored assignments, so a save that was only partly
        // undone would show in the comparison.
        d->Grid->setAllChecked(0, false);
        d->Grid->setChecked(0, rowOf(d->Grid, 1, QStringLiteral("7")), true);
        d->GridKelas->setAllChecked(0, true);
        d->btnUpdateUser->click();
    });
    list->btnTambahClick();
    // The text raised by the trigger reaches the user in upper case.
    QCOMPARE(m_dialogs->messages().last(), QStringLiteral("DISK PENUH"));
    // Programmes and class lists are written before the account, so finding them unchanged shows
    // that the steps are undone together. The group membership below belongs to the same save.
    QCOMPARE(scalar(programmes), oldProgrammes);
    QCOMPARE(scalar(classes), oldClasses);
    QCOMPARE(scalar(QStringLiteral("select count(*) from tbl_otoritasuser where f_password_id = %1 and f_otoritas_id = 6")
                        .arg(passwordId(kSiti))),
             QStringLiteral("0"));
}

void TestAccounts::studentResetCancelChangesNothing()
{
    const QString nim = scalar("select f_username from v_passwordmhs order by 1 limit 1");
    const QString before = scalar(QStringLiteral("select f_password from tbl_password where f_username = '%1'").arg(nim));
    auto *list = open<TfrmUserMhs>();
    m_dialogs->clear();
    // Only the choice to replace is queued. The input box finds no answer waiting, which counts as
    // cancelled.
    m_dialogs->confirmAnswers << false;  // replace; the input box is then cancelled
    onDialog<TfrmUserMhs1>(QStringLiteral("frmUserMhs1"), [nim](TfrmUserMhs1 *d) {
        d->edtNIP->setText(nim);
        d->edtNIPKeyPress();
        d->btnLupaPassword->click();
    });
    list->btnTambahClick();
    // A cancelled replacement ends quietly: no message, and the stored password stays as it was.
    QCOMPARE(m_dialogs->messages(), QStringList());
    QCOMPARE(scalar(QStringLiteral("select f_password from tbl_password where f_username = '%1'").arg(nim)), before);
}

// ---- parents' passwords

// The screens check first, but the functions are the rule for any caller: a refusal there
// changes no stored password.
void TestAccounts::serverPasswordWritersRefuseOnTheirOwn_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("refusal");
    // arg with two values fills only %1 and %2. %3 stays open for each row, and as it has no
    // quotes around it a row can pass a quoted text or a bare NULL.
    const QString own = QStringLiteral("select fn_updatepassworduser((select f_password_id from tbl_password where "
                                       "f_username = '%1'), '%2', %3)")
                            .arg(kSiti, kDemoPassword);
    QTest::newRow("own change to five characters") << own.arg(QStringLiteral("'abcde'"))
                                                   << "Password baru minimal 6 karakter, password tidak diubah";
    QTest::newRow("own change to four between blanks") << own.arg(QStringLiteral("' abcd '"))
                                                       << "Password baru minimal 6 karakter, password tidak diubah";
    QTest::newRow("own change to nothing") << own.arg(QStringLiteral("NULL"))
                                           << "Password baru minimal 6 karakter, password tidak diubah";
    // A missing user name leaves its place in the message empty, hence the two blanks between
    // "account" and "tidak".
    QTest::newRow("reset of no user name") << "select fn_resetpasswordpegawai(NULL, 'rahasia-baru')"
                                           << "Password tidak diubah: account  tidak ada";
    QTest::newRow("reset of an unknown user name") << "select fn_resetpasswordpegawai('tidak-ada', 'rahasia-baru')"
                                                   << "Password tidak diubah: account tidak-ada tidak ada";
}

void TestAccounts::serverPasswordWritersRefuseOnTheirOwn()
{
    QFETCH(QString, call);
    QFETCH(QString, refusal);
    // Joins the hashes of all accounts in a fixed order, so a change to an account other than the
    // one named would be noticed as well.
    const QString keys = QStringLiteral("select string_agg(f_kunci, ',' order by f_password_id) from tbl_password");
    const QString before = scalar(keys);
    // The functions return their refusal as text and raise no error, so a caller has to read the
    // result to know that nothing was stored.
    QCOMPARE(scalar(call), refusal);
    QCOMPARE(scalar(keys), before);
}

void TestAccounts::parentsPasswordIsRegeneratedAndPrintedWithoutReload()
{
    // Must exist before the first print, as it collects the jobs that are counted below.
    testsupport::RecordingPrinter printer;
    auto *f = open<TfrmPasswordOrtu>();
    loadParents(f, 1);
    // rowCount includes the heading, so one is taken off to get the seven students.
    QCOMPARE(f->Grid->rowCount() - 1, 7);
    const QString id = f->Grid->cell(TfrmPasswordOrtu::ColId, 1);
    // The password is stored encrypted; decr makes it comparable with what the dialog shows.
    const QString old = scalar(QStringLiteral("select decr(f_passwordortu) from tbl_mahasiswa where f_mahasiswa_id = %1").arg(id));

    QString generated;
    // Captures by reference, which works because the dialog is driven inside GridKeyDown, while
    // old and generated are still in scope.
    onDialog<TfrmPasswordOrtu1>(QStringLiteral("frmPasswordOrtu1"), [&](TfrmPasswordOrtu1 *d) {
        QCOMPARE(d->edtPassword->text(), old);
        // The button only puts a new proposal into the field; btnOKClick is what stores it.
        d->Button1Click();
        generated = d->edtPassword->text();
        d->btnOKClick();
    });
    f->Grid->setCurrentCell(2, 1);
    f->GridKeyDown(Qt::Key_Return);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-HJ-NP-Za-km-z2-9]{12}$")).match(generated).hasMatch());
    QVERIFY(generated != old);
    QCOMPARE(scalar(QStringLiteral("select decr(f_passwordortu) from tbl_mahasiswa where f_mahasiswa_id = %1").arg(id)), generated);
    // The grid shows the new password without the list being loaded again, so printing straight
    // away uses the right one.
    QCOMPARE(f->Grid->cell(TfrmPasswordOrtu::ColPwd, 1), generated);

    // Nothing ticked: nothing printed; one ticked: one job with the new password.
    f->btnCetakClick();
    QCOMPARE(printer.jobs.size(), 0);
    f->Grid->setChecked(TfrmPasswordOrtu::ColPrint, 1, true);
    // A declined question prints nothing although a row is ticked; the next click has no queued
    // answer and goes through.
    m_dialogs->confirmAnswers.enqueue(false);
    f->btnCetakClick();
    QCOMPARE(printer.jobs.size(), 0);
    f->btnCetakClick();
    QCOMPARE(printer.jobs.size(), 1);
    QVERIFY(printer.jobs.first().pageTexts.first().contains(generated));
    // The password must not stay behind in the report's variables once the job is done.
    QVERIFY(!f->frReport1->variable(QStringLiteral("password")).isValid());
    // No snapshot of passwords is left behind.
    QVERIFY(QDir(gCdsDir).entryList(QDir::Files).isEmpty());

    // A student removed meanwhile: nothing is stored, so nothing is reported or shown as stored.
    m_dialogs->clear();
    // The grid still stands on row 1, so the same student is opened again, this time to be deleted
    // between the new proposal and OK.
    onDialog<TfrmPasswordOrtu1>(QStringLiteral("frmPasswordOrtu1"), [&](TfrmPasswordOrtu1 *d) {
        d->Button1Click();
        // Gone as if by another hand: its ledger and history are skipped, not deleted first.
        m_db->exec(QStringLiteral("set session_replication_role = replica; delete from tbl_mahasiswa where "
                                  "f_mahasiswa_id = %1; set session_replication_role = origin").arg(id));
        d->btnOKClick();
        QVERIFY(d->result() != int(QDialog::Accepted));  // the dialog stays open
    });
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("PASSWORD TIDAK TERSIMPAN: DATA MAHASISWA TIDAK ADA")});
    // The cell keeps the password stored last, not the proposal that could not be saved.
    QCOMPARE(f->Grid->cell(TfrmPasswordOrtu::ColPwd, 1), generated);
}

void TestAccounts::parentsPasswordSheetMatchesReference()
{
    testsupport::RecordingPrinter printer;
    // Gives the whole class one known password, because the sheet can match a fixed reference only
    // if nothing in it varies between runs.
    m_db->exec("update tbl_mahasiswa set f_passwordortu = encr('Kp7wRt2mZq') where f_progdi_id = 4 and f_daftarkelas_id = 1 "
               "and f_angkatan = 2024");
    auto *f = open<TfrmPasswordOrtu>();
    loadParents(f, 1);
    f->cekAll->setChecked(true);
    f->cekAllClick();
    // Ticks all seven students and takes one off again, which must leave six jobs, one for each
    // ticked student.
    f->Grid->setChecked(TfrmPasswordOrtu::ColPrint, 2, false);
    f->btnCetakClick();
    QCOMPARE(printer.jobs.size(), 6);
    // Pages are joined by a form feed, so a moved page break also counts as a difference.
    QString text = printer.jobs.first().pageTexts.join(QStringLiteral("\f"));
    // The print date is replaced by a marker, as it would make the text differ from one day to the
    // next.
    text.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<DATE>"));
    // With this variable set, the reference is rewritten from the current output before it is
    // read, so the comparison passes in that run; the new file has to be looked at before it is
    // kept.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile out(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/cetakpassword.txt"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    QFile ref(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/cetakpassword.txt"));
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
}

void TestAccounts::parentsListStatusFilterIsTheStatusCode()
{
    // Sets exactly one student of the class to status 0, so the filter has one row to find.
    m_db->exec("update tbl_mahasiswa set f_statusaktif = 0 where f_mahasiswa_id = (select min(f_mahasiswa_id) from "
               "tbl_mahasiswa where f_progdi_id = 4 and f_daftarkelas_id = 1 and f_angkatan = 2024)");
    auto *f = open<TfrmPasswordOrtu>();
    loadParents(f, 0);
    // One row, and it is the inactive one: position 0 in the box means status 0 and not "no
    // filter".
    QCOMPARE(f->Grid->rowCount() - 1, 1);
    QCOMPARE(f->Grid->cell(TfrmPasswordOrtu::ColStatus, 1), QStringLiteral("0-Non Aktif"));
}

// ---- the round trip

void TestAccounts::newGroupRightsAreExactlyWhatItsMemberSees()
{
    // The supervisor logs in as administrator and opens "Group User" from the menu.
    login(QStringLiteral("supervisor"), kSupervisorPassword, 1);
    QVERIFY(m_main->isVisible());
    m_main->menuItemClick(QStringLiteral("N9_7"));
    // The menu click opens the form through the program's own path, which sets the global pointer.
    // It did not come from open, so it is added to m_forms by hand.
    QVERIFY(frmOtoritas);
    m_forms << frmOtoritas;
    onDialog<TfrmGroupOtoritas>(QStringLiteral("frmGroupOtoritas"), [](TfrmGroupOtoritas *d) {
        d->edtGroup->setText(QStringLiteral("Tata Usaha Fakultas"));
        d->btnOK->click();
    });
    frmOtoritas->SpeedButton1->click();
    const QString group = scalar("select f_otoritas_id from tbl_otoritas where f_otoritas = 'Tata Usaha Fakultas'");
    SelectColumnComboByKey(frmOtoritas->cmbGrup, group);
    frmOtoritas->cmbGrupClick();
    // Written in text order, because the list of enabled items is sorted before the two are
    // compared.
    const QStringList granted{QStringLiteral("1_11"), QStringLiteral("9_7"), QStringLiteral("9_8"), QStringLiteral("9_9")};
    for (const QString &code : granted) {
        const int row = rowOf(frmOtoritas->Grid, 1, code);
        frmOtoritas->Grid->setChecked(kGrant, row, true);
        // Emits the grid's signal instead of calling the handler, so the connection between the
        // two is part of the test.
        emit frmOtoritas->Grid->checkBoxClicked(kGrant, row, true);
    }

    // ... puts the finance officer into it ...
    m_main->menuItemClick(QStringLiteral("N9_6_1"));
    QVERIFY(frmSetupUser);
    m_forms << frmSetupUser;
    SelectColumnComboByKey(frmSetupUser->cmbGrup, group);
    onDialog<TfrmUser1>(QStringLiteral("frmUser1"), [](TfrmUser1 *d) {
        // Updating the account without touching a tick is enough to join the group that is
        // selected in the list behind the dialog.
        d->edtNIP->setText(kFinance);
        d->edtNIPKeyPress();
        d->btnUpdateUser->click();
    });
    frmSetupUser->btnTambah->click();
    QVERIFY(rowOf(frmSetupUser->Grid, 2, kFinance) > 0);
    QVERIFY(m_dialogs->errors().isEmpty());

    // ... who logs in, chooses that group and finds exactly those items enabled.
    for (const QPointer<QWidget> &f : m_forms)
        delete f.data();
    // The supervisor's forms are gone before the second user logs in, so nothing left open from
    // the first session can influence the result.
    m_forms.clear();
    newMainWindow();
    login(kFinance, kDemoPassword, group.toInt());
    // The officer now belongs to two groups, so this confirms that the rights checked below are
    // those of the chosen one.
    QCOMPARE(gAuthorityGroupId, group.toInt());
    QVERIFY(m_main->isVisible());
    QStringList enabled;
    // Goes through the coded items and keeps those left enabled. Comparing the complete list
    // catches an item too many as well as one missing.
    for (QAction *item : CodedLevelItems(m_main->menuBar()))
        if (item->objectName().startsWith(QLatin1Char('N')) && item->isEnabled())
            enabled << item->objectName().mid(1);
    enabled.sort();
    QCOMPARE(enabled, granted);
    QVERIFY(m_dialogs->errors().isEmpty());
}

QTEST_MAIN(TestAccounts)
#include "test_accounts.moc"

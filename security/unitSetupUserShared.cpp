/*
 * Carries what the account windows have in common: button, grid and password helpers, the list
 * base TAccountList and the dialog base TAccountDialog. The list asks its subclass for the group
 * query and the dialog, loads accounts into the grid, and passes the selected account to the
 * dialog through Opening. The dialog keeps the person's id in the hint of lblNama and the username
 * in edtNIP, and its calls to the server read from there. Server functions answer with an empty
 * text on success and with a reason otherwise, and the reporting methods rely on that.
 */
#include "security/unitSetupUserShared.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/headerpanel.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "core/forminstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Both keys are needed: the same account may belong to other groups, and those memberships must
// stay.
const QString kRemoveFromGroup =
    QStringLiteral("delete from tbl_otoritasuser where f_password_id = :password and f_otoritas_id = :otoritas");
const QString kAccountStatus = QStringLiteral("select f_statusaktif from tbl_password where f_username = :username");
const QString kInputAccount = QStringLiteral(
    "select fn_inputaccountpassword(:username, :nama,  :userid, cint2(:otoritas_id), cint2(:statusaktif))");
// About 70 bits from the server's cryptographic generator.
const QString kProposal = QStringLiteral("select fn_randompassword() as password");

// Column 0 holds the row number, so the data starts at 1. These positions must agree with the
// titles in ResetGrid and the field list in FillGrid.
constexpr int kUserSharedIdCol = 1;
constexpr int kUserNameCol = 2;

// Yellow marks a filled field; an empty one goes back to the application's own base colour, so it
// follows the current theme.
void setEditColour(QLineEdit *edit)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, edit->text().isEmpty() ? QApplication::palette().color(QPalette::Base)
                                                        : QColor(Qt::yellow));
    edit->setPalette(pal);
}

} // namespace

QPushButton *MakeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);  // Enter in an edit belongs to the edit
    return button;
}

// Brings a list grid to a common starting state with one title row and one fixed column. Sorting
// by title click is switched off here, so a list that wants it must switch it on afterwards, as
// TAccountList::ResetGrid does.
void ResetListGrid(plat::StringGrid *grid, const QStringList &titles)
{
    // Lives until the function returns, so all the settings below fall within one grid update.
    plat::GridUpdate update(grid);
    grid->initList(titles);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setRowHeight(0, 30);
    grid->setDefaultRowHeight(25);
    grid->setBanding(false);
    grid->setSortOnTitleClick(false);
    grid->autoSizeColumns(10);
}

void ShowPlainMessage(const QString &text)
{
    plat::dialogs().message(QApplication::applicationName(), text, plat::MessageIcon::None);
}

// Fetches a generated password and offers it in an input box, where the user may accept or change
// it. The result is an optional, so the caller has to tell no answer apart from an empty one.
// Nothing is stored here.
std::optional<QString> ProposePassword(const QString &prompt)
{
    QString proposal;
    QueryScalar(kProposal, proposal);
    return plat::dialogs().inputText(QStringLiteral("Password Generation"), prompt, proposal, false);
}

// ---- TAccountList

TAccountList::TAccountList(const QString &searchCaption, QWidget *parent) : QWidget(parent)
{
    // The window frees itself on close; subclasses clear their global pointer in the destructor
    // for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    // m_row is kept as a member, so the header row can still be reached after construction.
    Panel1 = MakeHeaderPanel(this, Image1, m_row);
    QWidget *front = Image1->parentWidget();
    cmbGrup = new plat::ColumnComboBox(front);
    cmbGrup->setObjectName(QStringLiteral("cmbGrup"));
    cmbGrup->setMinimumWidth(200);
    edtUsername = new QLineEdit(front);
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    btnBrowse = MakeButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnTambah = MakeButton(QStringLiteral("btnTambah"), QStringLiteral("&Tambah"), front);
    btnTutup = MakeButton(QStringLiteral("btnTutup"), QStringLiteral("&Keluar"), front);
    m_row->addWidget(MakePanelLabel(QStringLiteral("Group"), front));
    m_row->addWidget(cmbGrup);
    m_row->addWidget(MakePanelLabel(searchCaption, front));
    m_row->addWidget(edtUsername, 1);
    m_row->addWidget(btnBrowse);
    m_row->addWidget(btnTambah);
    m_row->addWidget(btnTutup);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    for (int c = 1; c <= 4; ++c)
        Grid->setColumnAlignment(c, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Grid, 1);

    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TAccountList::btnBrowseClick);
    // Choosing a group does the same as pressing Browse. The activated signal comes from the
    // user's choice, not from filling the combo in code.
    plat::connectGuarded(cmbGrup, &QComboBox::activated, this, &TAccountList::btnBrowseClick);
    plat::connectGuarded(edtUsername, &QLineEdit::textChanged, this, &TAccountList::edtUsernameChange);
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TAccountList::btnTambahClick);
    plat::connectGuarded(btnTutup, &QPushButton::clicked, this, &TAccountList::btnTutupClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TAccountList::GridDblClickCell);
}

TAccountList::~TAccountList() = default;

// GroupSql is answered by the subclass, so it is called here and not in the constructor, where the
// subclass part does not exist yet and its override would not be reached.
void TAccountList::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();
    FillColumnCombo2W(cmbGrup, GroupSql(), 0, 200);
}

// Order matters: ResetListGrid turns title sorting off, so it has to be turned on after that call.
// The id column is hidden at width 0 but still read by the key, double click and removal code.
void TAccountList::ResetGrid()
{
    ResetListGrid(Grid, {QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("U S E R N A M E"),
                         QStringLiteral("N A M A  L E N G K A P"), QStringLiteral("J U R U S A N")});
    Grid->setColWidth(kUserSharedIdCol, 0);
    // The numbers move with their rows when a title click sorts.
    Grid->setSortOnTitleClick(true);
    // Numbers are written by numberRows instead, so each caller that adds or removes rows must
    // call it.
    Grid->setAutoNumber(false);
}

// Loads the result of a subclass's query, which must return f_password_id, f_username, f_nama and
// f_namaprogdi. It does not reset the grid; the caller does that first.
void TAccountList::FillGrid(const QString &sql, SqlParams params)
{
    plat::Query *q = DM->ZQueryRs;
    // Set up before OpenQuery so that the query, which belongs to DM and is used by other windows
    // too, is covered even if loading throws.
    ClosingQuery closing{q};
    OpenQuery(q, sql, params);
    Grid->loadRows(*q, {{kUserSharedIdCol, "f_password_id"}, {kUserNameCol, "f_username"}, {3, "f_nama"}, {4, "f_namaprogdi"}});
    Grid->autoSizeColumns(30);
    Grid->numberRows();
    // Needed again because the automatic sizing just above may have widened the id column.
    Grid->setColWidth(kUserSharedIdCol, 0);
}

QString TAccountList::CurrentUserName() const
{
    return Grid->cell(kUserNameCol, Grid->currentRow());
}

// Enter edits and Delete removes, both only on a row that holds an account. The title row, and the
// blank row of an empty list, have no id and are passed over.
void TAccountList::GridKeyDown(int key)
{
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(kUserSharedIdCol, row).isEmpty())
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        OpenDialog(FormMode::Edit);
    else if (key == Qt::Key_Delete)
        RemoveFromGroup(row);
}

void TAccountList::GridDblClickCell(int /*col*/, int row)
{
    if (row >= 1 && !Grid->cell(kUserSharedIdCol, row).isEmpty())
        OpenDialog(FormMode::Edit);
}

// Packs what a dialog needs: the selected username, the group key, a way to refresh the list, and
// the mode. The refresh clicks Browse, so it takes the same path as the user. It captures this, so
// the list must outlive the dialog.
EditorOpening TAccountList::Opening()
{
    return {CurrentUserName(), GroupKey(), [this] { btnBrowse->click(); }, m_openingMode};
}

void TAccountList::OpenDialog(FormMode mode)
{
    // Has to be set before NewDialog, because the subclass builds its dialog from Opening, which
    // reads this member.
    m_openingMode = mode;
    // The unique_ptr owns the dialog and deletes it after showModal returns, so the dialog must
    // not delete itself on close.
    std::unique_ptr<QWidget> dialog(NewDialog());
    plat::dialogs().showModal(dialog.get());
}

void TAccountList::RemoveFromGroup(int row)
{
    if (!plat::dialogs().confirm(QApplication::applicationName(),
                                 QStringLiteral("ANDA YAKIN PEGAWAI INI AKAN DIHAPUS DARI GROUP TERPILIH ? ")))
        return;
    // The id is read from the grid before the row is removed; the other way round it would belong
    // to the next account.
    ExecuteStatement(kRemoveFromGroup, {{QStringLiteral("password"), Grid->cell(kUserSharedIdCol, row)},
                                        {QStringLiteral("otoritas"), GroupKey()}});
    Grid->removeRows(row);
    // Closes the gap in the numbers: with row 2 of 1, 2, 3 removed, the rest becomes 1, 2.
    Grid->numberRows();
}

// ---- TAccountDialog

TAccountDialog::TAccountDialog(EditorOpening opening, const QString &caption, const QString &nipCaption,
                               const QString &unitCaption, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening))
{
    setWindowTitle(caption);
    auto *info = new QGroupBox(QStringLiteral(" Informasi User "), this);
    auto *form = new QFormLayout(info);
    edtNIP = new QLineEdit(info);
    edtNIP->setObjectName(QStringLiteral("edtNIP"));
    edtNIP->setMaxLength(15);  // a student's NIM; the staff dialog takes a full NIP
    btnSearch = MakeButton(QStringLiteral("btnSearch"), QStringLiteral(".."), info);
    btnSearch->setFixedWidth(30);
    auto *nipRow = new QHBoxLayout;
    nipRow->addWidget(edtNIP, 1);
    nipRow->addWidget(btnSearch);
    form->addRow(nipCaption, nipRow);
    lblNama = new QLineEdit(info);
    lblNama->setObjectName(QStringLiteral("lblNama"));
    lblNama->setReadOnly(true);
    form->addRow(QStringLiteral("NAMA "), lblNama);
    lblJurusan = new QLineEdit(info);
    lblJurusan->setObjectName(QStringLiteral("lblJurusan"));
    lblJurusan->setReadOnly(true);
    form->addRow(unitCaption, lblJurusan);
    cekAktif = new QCheckBox(QStringLiteral("Account Aktif"), info);
    cekAktif->setObjectName(QStringLiteral("cekAktif"));
    form->addRow(QString(), cekAktif);
    btnUpdateUser = MakeButton(QStringLiteral("btnUpdateUser"), QStringLiteral("&UPDATE ACCOUNT"), info);
    btnLupaPassword = MakeButton(QStringLiteral("btnLupaPassword"), QStringLiteral("? &LUPA PASSWORD"), info);
    btnTutup = MakeButton(QStringLiteral("btnTutup"), QStringLiteral("&T U T U P"), info);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnUpdateUser);
    buttons->addWidget(btnLupaPassword);
    buttons->addStretch(1);
    buttons->addWidget(btnTutup);
    form->addRow(buttons);
    // Nothing can be changed until a person is known. LoadAccountStatus enables the controls, and
    // ClearPerson takes most of that back.
    cekAktif->setEnabled(false);
    btnUpdateUser->setEnabled(false);
    btnLupaPassword->setEnabled(false);

    m_body = new QVBoxLayout(this);
    m_body->addWidget(info);

    // Joined directly to reject, so closing needs no handler of its own and writes nothing.
    QObject::connect(btnTutup, &QPushButton::clicked, this, &QDialog::reject);
}

TAccountDialog::~TAccountDialog() = default;

// The id has no visible field; it is stored as the hint of lblNama, so clearing that edit's text
// does not clear the id.
QString TAccountDialog::PersonId() const { return FieldHint(lblNama); }

void TAccountDialog::SetPersonId(const QString &id) { SetFieldHint(lblNama, id); }

// Forgets the person found earlier, so a changed number cannot be saved with the former person's
// id, name or status. The hint has to be emptied separately from the text.
void TAccountDialog::ClearPerson()
{
    setEditColour(edtNIP);
    SetPersonId(QString());
    lblNama->clear();
    lblJurusan->clear();
    cekAktif->setChecked(false);
    cekAktif->setEnabled(false);
    btnLupaPassword->setEnabled(false);
}

// Looks up the account by the username in edtNIP. The active box is enabled even when there is
// none, so that a new account can be given its status; the two buttons are enabled here only for
// an existing one.
void TAccountDialog::LoadAccountStatus()
{
    cekAktif->setEnabled(true);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kAccountStatus, {{QStringLiteral("username"), edtNIP->text()}});
    if (q->isEmpty())
        return;
    // Compared as trimmed text, so padding does not matter; any value other than 1 counts as
    // inactive.
    cekAktif->setChecked(q->field(QStringLiteral("f_statusaktif")).asString().trimmed() == QLatin1String("1"));
    btnLupaPassword->setEnabled(true);
    btnUpdateUser->setEnabled(true);
}

QString TAccountDialog::ActiveFlag() const { return cekAktif->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// The username is taken from edtNIP and the id from PersonId, so the person must be loaded first.
// The answer is returned unread, ready for ReportAccountSaved.
QString TAccountDialog::WriteAccount(const QString &groupKey)
{
    // The server sets group, name, id and active flag in one call; '' when the account changed.
    return CallServerFunction(kInputAccount, {{QStringLiteral("username"), edtNIP->text()},
                                              {QStringLiteral("nama"), lblNama->text()},
                                              {QStringLiteral("userid"), PersonId()},
                                              {QStringLiteral("otoritas_id"), groupKey},
                                              {QStringLiteral("statusaktif"), ActiveFlag()}});
}

// Takes the answer of WriteAccount: empty means success, and any other text is the server's reason
// and is shown as it stands.
void TAccountDialog::ReportAccountSaved(const QString &answer)
{
    if (answer.isEmpty())
        ShowMessageBox(QStringLiteral("Account Telah Di Update"), 1);
    else
        ShowMessageBox(answer, 0);
}

// The given statement must use the parameters :passwd and :username. The new password is shown
// only after the server has accepted it.
void TAccountDialog::ReplacePassword(const QString &sql, const QString &prompt, const QString &whose)
{
    const std::optional<QString> password = ProposePassword(prompt);
    // Ends without a message or a change when the box was cancelled or left blank; the old
    // password stays valid.
    if (!password || password->trimmed().isEmpty())
        return;
    // The statement answers '' when the password changed, else why it did not.
    const QString refusal =
        CallServerFunction(sql, {{QStringLiteral("passwd"), *password}, {QStringLiteral("username"), edtNIP->text()}});
    // Lets waiting events, repaints among them, run before the next message box opens.
    QApplication::processEvents();
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, 0);
        return;
    }
    ShowPlainMessage(whose + edtNIP->text() + QStringLiteral(" TELAH DIUBAH MENJADI = ") + *password);
}

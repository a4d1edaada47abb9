#pragma once

#include <optional>
#include "core/editoropening.h"
#include "core/headerpanel.h"
// What the account screens share: the header panel over the main window's picture, the list
// of one group's accounts (staff and students alike), the account dialog's fields and writes,
// and the password proposal of the reset buttons.

#include "core/helpers.h"  // SqlParams
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

QPushButton *MakeButton(const QString &name, const QString &caption, QWidget *parent);

// The list grid every screen here starts from: fixed title row and column 0, 30 px titles,
// 25 px rows, white data cells, sorting off, the empty list with the titles sized plus 10 px.
void ResetListGrid(plat::StringGrid *grid, const QStringList &titles);

// A plain message: the application's title as caption, the text as it stands.
void ShowPlainMessage(const QString &text);

// The reset buttons' proposal: a random password of the server, offered in the input box. OK
// gives the box's text; Cancel (or closing the box) gives nothing, and nothing is changed.
std::optional<QString> ProposePassword(const QString &prompt);

// The list of the accounts of one group (TfrmSetupUser, TfrmUserMhs).
class TAccountList : public QWidget {
    Q_OBJECT
public:
    ~TAccountList() override;

    QFrame *Panel1;
    QLabel *Image1;
    plat::ColumnComboBox *cmbGrup;
    QLineEdit *edtUsername;
    QPushButton *btnBrowse;
    QPushButton *btnTambah;
    QPushButton *btnTutup;
    plat::StringGrid *Grid;

    virtual void FormCreate();
    void btnBrowseClick() { LoadAccounts(); }
    void edtUsernameChange() { ResetGrid(); }
    void GridKeyDown(int key);
    void GridDblClickCell(int col, int row);
    void btnTambahClick() { OpenDialog(FormMode::Add); }
    void btnTutupClick() { close(); }
    void ResetGrid();
    virtual void LoadAccounts() = 0;

    // The selected group's key; "U S E R N A M E" of the current row.
    QString GroupKey() const { return cmbGrup->columnText(0); }
    QString CurrentUserName() const;

protected:
    explicit TAccountList(const QString &searchCaption, QWidget *parent = nullptr);
    virtual QString GroupSql() const = 0;
    virtual QWidget *NewDialog() = 0;  // after its FormCreate
    // What the dialog is handed: the current row's user name, the group, the reload, and the
    // mode OpenDialog was given.
    EditorOpening Opening();
    // Loads the grid from the list statement.
    void FillGrid(const QString &sql, SqlParams params);
    QHBoxLayout *m_row;

private:
    void OpenDialog(FormMode mode);
    void RemoveFromGroup(int row);
    FormMode m_openingMode = FormMode::Add;  // of the dialog OpenDialog is creating
};

// The dialog on one account (TfrmUser1, TfrmUserMhs1).
class TAccountDialog : public QDialog {
    Q_OBJECT
public:
    ~TAccountDialog() override;

    QLineEdit *edtNIP;
    QPushButton *btnSearch;
    QLineEdit *lblNama;      // its hint holds the found record id
    QLineEdit *lblJurusan;
    QCheckBox *cekAktif;
    QPushButton *btnUpdateUser;
    QPushButton *btnLupaPassword;
    QPushButton *btnTutup;

    // The record id found for the number in edtNIP; empty when none.
    QString PersonId() const;
    void LoadAccountStatus();

protected:
    TAccountDialog(EditorOpening opening, const QString &caption, const QString &nipCaption,
                   const QString &unitCaption, QWidget *parent = nullptr);
    // What the list handed over: its current user name (edit mode), its group, its reload, the mode.
    const EditorOpening &Opening() const { return m_opening; }
    void SetPersonId(const QString &id);
    // What every change of edtNIP clears.
    void ClearPerson();
    // "1" when the account is to be active, else "0".
    QString ActiveFlag() const;
    // Makes the account a member of the list's group with the active flag, in one server call;
    // the server's answer, '' when the account was updated.
    QString WriteAccount(const QString &groupKey);
    // "Account Telah Di Update" for an empty answer, else the answer as a warning.
    void ReportAccountSaved(const QString &answer);
    // The reset: the proposal in the input box, stored by `sql` (:passwd as returned, not
    // trimmed; :username the number in edtNIP; it answers '' when changed, else the refusal)
    // unless cancelled or blank, then told in a plain message, or the refusal as a warning.
    void ReplacePassword(const QString &sql, const QString &prompt, const QString &whose);
    QVBoxLayout *m_body;

private:
    EditorOpening m_opening;
};

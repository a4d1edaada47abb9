#pragma once
// What the two default-bill posting screens share: the selection of programme, class list,
// period and cohort with the tariff field, the student list with a tick per row, the run over
// the ticked rows (the row in work selected, the window repainting between rows, the
// selection locked meanwhile), the unpaid-bill delete behind its confirmation, and the
// student's detail ledger on Enter or a double-click.
//
// The list belongs to the selection it was loaded with: any change of the selection empties
// it, so a run never works on one period's list with another period's choices.

#include "platform/stringgrid.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
namespace plat {
class ColumnComboBox;
class Query;
}

class TBillPosting : public QWidget {
    Q_OBJECT
public:
    ~TBillPosting() override;

    static constexpr int ColId = 1;
    static constexpr int ColCheck = 2;

    QFrame *Panel1;
    QLabel *Image1;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbAngkatan;
    QLineEdit *edtTarif;
    QCheckBox *cekAll;
    QPushButton *btnBrowse;
    QPushButton *btnPosting;
    QPushButton *btnHapus;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    virtual void FormCreate() = 0;
    virtual void btnBrowseClick() = 0;
    virtual void btnPostingClick() = 0;
    void btnHapusClick();
    void btnKeluarClick() { close(); }
    virtual void cekAllClick();
    void edtTarifEnter();
    void edtTarifExit();
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);

    virtual void ResetGrid();
    // The tariff field's amount as plain digits; empty reads "0".
    QString TariffDigits() const;
    // Rows of the list (none for the empty list).
    int DataRows() const;
    bool IsTicked(int row) const;

protected:
    struct Setup {
        QStringList titles;
        QList<int> leftAligned;
        QList<int> rightAligned;
        quint8 detailCallerCode = 0;
        QString postCaption;
        QString deleteCaption;
    };
    TBillPosting(const Setup &setup, QWidget *parent);

    // Adds a caption and a control to the selection row, before the tariff field.
    void AddChoice(const QString &caption, QWidget *control);
    // After the fillers ran: every choice change empties the list; `onChange` runs after.
    void WatchChoices(const QList<QComboBox *> &boxes, std::function<void()> onChange = {});
    // The year text and semester code of the chosen period.
    QString Thakad() const;
    QString SemesterCode() const;
    // Runs `statement` once per row that `take` accepts, top to bottom; `bind` gives the row's
    // values. Each statement commits by itself; a failure ends the run at that row.
    void ForRows(const std::function<bool(int row)> &take, const QString &statement,
                 const std::function<void(plat::Query &q, int row)> &bind);
    // The unpaid-bill delete of the screen, after the confirmation.
    virtual void DeleteUnpaidBills() = 0;
    // Loads the list statement's rows, one per student with a tick, into the grid.
    void FillList(plat::Query &q, const std::vector<plat::GridField> &fields);

private:
    void setRunning(bool on);
    Setup m_setup;
    QHBoxLayout *m_row;
    QList<QWidget *> m_choices;
    bool m_running = false;

protected:
    // Every choice box exists once shown (a posting window adds its own): from then on Tab from
    // the list comes back round to it.
    void showEvent(QShowEvent *event) override;

private:
    bool m_tabRoadSet = false;
};

// The statement that removes a student's unpaid lines: `extra` narrows it further. Lines the
// bank holds (offered through the gateway) stay, as paid ones do.
QString UnpaidBillDelete(const QString &extra);

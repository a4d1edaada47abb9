#pragma once
// The finance office's one-student screen: the student by NIM (registered for his active period
// on loading when he may be), his ledger, his payment group, and his bills and payments as the
// bank's host-to-host gateway holds them.

#include "core/editoropening.h"
#include "core/forminstance.h"
#include "lookup/lookupregistry.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

class TfrmKeuanganMhs : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKeuanganMhs(QWidget *parent = nullptr);
    ~TfrmKeuanganMhs() override;

    // biodata rows read by the line dialog
    enum { BioProgdi, BioWaktuKuliah, BioLokasiKampus, BioAngkatan, BioSistem, BioDaftarKelas, BioCount };

    QLabel *Image1;
    QTabWidget *PageControl1;
    QLineEdit *edtNIM;
    QToolButton *btnBrowseMhs;
    QPushButton *btnBrowse;
    QLineEdit *edtNama;  // its hint holds the loaded student's id
    QLineEdit *edtSKSProgram;
    QLineEdit *edtSKStempuh;
    QLineEdit *edtSisaTagihan;
    QLineEdit *edtDaftarKelas;
    QLineEdit *edtStatusAktif;
    QLineEdit *edtAngkatan;
    QLineEdit *edtProdi;
    QLabel *fotoMhs;
    QLabel *lblMenunggu;  // the student's bank payments that wait, and why; hidden when none does
    plat::ColumnComboBox *cmbRelasi;
    plat::ColumnComboBox *cmbCaraBayar;
    plat::ColumnComboBox *cmbReduksi;
    QPushButton *btnUpdate;
    QPushButton *btnSync;
    QPushButton *btnPembayaran;
    QToolButton *btnDetailKRS;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;
    QMenu *PopupMenu1;
    plat::StringGrid *GridHost;
    plat::StringGrid *GridHostDetail;
    plat::StringGrid *gridBayar;
    plat::StringGrid *gridBayarDetail;

    void FormCreate();
    void edtNIMChange();
    void edtNIMKeyPress(int key);
    void btnBrowseMhsClick();
    void btnBrowseClick();
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);
    void btnPembayaranClick();
    void SplitPembayaranMahasiswa1Click();
    void btnDetailKRSClick();
    void btnUpdateClick();
    void btnSyncClick();
    void GridHostDblClick(int col, int row);
    void gridBayarDblClick(int col, int row);
    void btnKeluarClick() { close(); }

    void LoadStudent();
    void LoadLedger();
    void RunRegistration();
    void LoadCreditsAndBalance();
    void ClearStudent();
    void EnableStudentActions();
    void SetupLedgerGrid();
    void SetupH2HBillGrid();
    void SetupH2HBillLineGrid();
    void SetupH2HPaymentGrid();
    void SetupH2HPaymentLineGrid();
    void LoadWaitingPayments();
    void LoadH2HBills();
    void LoadH2HBillLines();
    void LoadH2HPayments();
    void LoadH2HPaymentLines();

    // The loaded student's id; empty while none is loaded.
    QString StudentId() const;
    QString Biodata(int row) const { return row >= 0 && row < m_biodata.size() ? m_biodata[row] : QString(); }
    // The ledger id of the grid's current row; empty on the empty list.
    QString CurrentLineId() const;

private:
    void openLineDialog(FormMode mode);
    void setStudentActions(bool on);
    QStringList m_biodata;
    FormInstance<TfrmKeuanganMhs> m_instance;
    LookupTargets m_lookups;
};

extern TfrmKeuanganMhs *frmKeuanganMhs;

// Shows a dialog its opener made and owns (split, KRS detail) modally, centred on centreOn's
// window, or on the desktop without one.
void ShowCentredDialog(QWidget *dialog, QWidget *centreOn);
// Fills the three payment-group choices (relation, payment plan, reduction).
void FillPaymentGroupChoices(plat::ColumnComboBox *relasi, plat::ColumnComboBox *caraBayar,
                             plat::ColumnComboBox *reduksi);
// Stores the student's payment group from the three choices; false when no student row
// changed (removed meanwhile).
bool SavePaymentGroup(const QString &studentId, plat::ColumnComboBox *relasi, plat::ColumnComboBox *caraBayar,
                      plat::ColumnComboBox *reduksi);

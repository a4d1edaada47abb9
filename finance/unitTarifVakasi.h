#pragma once
// The grading-honorarium rates of an exam kind, programme and class list: the day bands with
// their rate per graded script (edited in their dialog, deleted with Delete) and the three
// supporting rates (script, invigilation, attendance), saved through the server.

#include "core/refbrowse.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

class TfrmTarifVakasi : public TRefBrowse {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColAwal, ColAkhir, ColTarif };

    explicit TfrmTarifVakasi(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbJenisUjian;
    QPushButton *btnBrowse;
    QGroupBox *grpHari;  // the day bands' grid
    QGroupBox *grpPenunjang;
    QLineEdit *edtNaskah;
    QLineEdit *edtMengawas;
    QLineEdit *edtHadir;
    QPushButton *btnSimpan;

    void FormCreate() override;
    void cmbJurusanClick() { LoadGrid(); }
    void btnBrowseClick() { LoadGrid(); }
    void btnSimpanClick() { SaveSupportRates(); }

    // The bands, then the supporting rates (emptied first).
    void LoadGrid() override;
    void LoadSupportRates();
    void SaveSupportRates();

    // The choices the dialog writes under.
    int ExamKind() const;
    QString ProgrammeKey() const;
    QString ClassListKey() const;

protected:
    TRefEdit *NewDialog() override;
    void BindListParams(plat::Query &q) override;

private:
    FormInstance<TfrmTarifVakasi> m_instance;
};

extern TfrmTarifVakasi *frmTarifVakasi;

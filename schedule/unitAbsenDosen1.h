#pragma once
// One meeting of the schedule chosen in TfrmAbsenDosen: its date, times and lecturer saved,
// or the meeting deleted with the lecturer's and the students' attendance of it.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
namespace plat {
class ColumnComboBox;
}

class TfrmAbsenDosen1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbsenDosen1(QWidget *parent = nullptr);

    QLineEdit *edtPertemuanKe;
    QDateEdit *edtTanggal;
    QTimeEdit *edtJamMulai;
    QTimeEdit *edtJamAkhir;
    plat::ColumnComboBox *cmbDosen;
    QToolButton *LMDSpeedButton1;  // "<-- Default Pertemuan"
    QPushButton *btnSimpan;
    QPushButton *btnKeluar;  // "&Tutup"
    QPushButton *BitBtn1;    // "Hapus Pertemuan"

    // Reads the schedule, the programme and the meeting number from the open TfrmAbsenDosen.
    void FormCreate();
    void LMDSpeedButton1Click();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void BitBtn1Click();

    int Meeting() const { return m_n; }

private:
    QString m_jadwalId;
    int m_n = 0;
};

#pragma once
// The tracer-study participants of one programme and cohort: their accounts with the
// passwords staff hand over, whether they have filled in the questionnaire, the server run
// that brings new alumni in, and the deletion of accounts one by one or by ticking.

#include "core/forminstance.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

class TfrmPesertaTracerStudy : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPesertaTracerStudy(QWidget *parent = nullptr);

    enum {
        ColNo, ColId, ColNpm, ColNama, ColPassword, ColAngkatan, ColTglLulus, ColEmail, ColStatus, ColTglIsi,
        ColHapus, ColCount
    };

    QLabel *Image1;
    QLabel *Label1;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbAngkatan;
    QLineEdit *edtBatas;
    QPushButton *btnBrowse;
    QPushButton *Button1;  // "Validasi Ulang Peserta"
    QPushButton *Button3;  // "&Hapus"
    QPushButton *btnCetak; // "&Cetak", no action
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    void FormCreate();
    void ResetGrid();
    void LoadParticipants();
    void btnBrowseClick() { LoadParticipants(); }
    void Button1Click();
    void Button3Click();
    void GridKeyDown(int key);
    void GridDblClick();
    void btnKeluarClick() { close(); }

    // The student id of the current row; empty when the row holds none.
    QString SelectedId() const;

private:
    void openProfile();
    void deleteOne();

    FormInstance<TfrmPesertaTracerStudy> m_instance;
};

extern TfrmPesertaTracerStudy *frmPesertaTracerStudy;

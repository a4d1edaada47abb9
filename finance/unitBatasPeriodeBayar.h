#pragma once
// The bank gateway's payment window of students, per programme: the ticked programmes get the
// chosen start and end through the server, which sets them on their unpaid gateway bills too.

#include "core/forminstance.h"
#include "platform/stringgrid.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

// "DD/MM/YYYY HH:mm" of a date picker and a time picker, as the server reads a window.
QString WindowText(const QDateEdit *date, const QTimeEdit *time);

class TfrmBatasPeriodeBayar : public QWidget {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColJurusan, ColAwal, ColAkhir, ColPilih };

    explicit TfrmBatasPeriodeBayar(QWidget *parent = nullptr);
    ~TfrmBatasPeriodeBayar() override;

    QLabel *Image1;
    QDateEdit *edtTglMulai;
    QTimeEdit *edtJam1;
    QDateEdit *edtTglTutup;
    QTimeEdit *edtJam2;
    QLabel *lblKeterangan;
    QPushButton *btnSimpan;
    QPushButton *btnTutup;
    plat::StringGrid *Grid;

    void FormCreate();
    void btnSimpanClick();
    void btnTutupClick() { close(); }
    void ResetGrid();
    void LoadProgrammes();

private:
    FormInstance<TfrmBatasPeriodeBayar> m_instance;
};

extern TfrmBatasPeriodeBayar *frmBatasPeriodeBayar;

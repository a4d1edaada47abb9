#pragma once
#include "core/reportwindow.h"

class QComboBox;
namespace plat {
class ColumnComboBox;
}

// The window's statement (bound: progdi_id, daftarkelas_id, thakad, semester, perkuliahan,
// jenisujian).
const QString &EntriNilaiRecapSql();

// Per lecturer and class of one programme, class list and period: the participants and how
// many of them have a mark for the chosen exam, as a report in the window.
class TfrmEntriNilaiRekap : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmEntriNilaiRekap(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QComboBox *cmbJenisUjian;

    void cmbDaftarKelasClick();
    void btnBrowseClick() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmEntriNilaiRekap> m_instance;
};
extern TfrmEntriNilaiRekap *frmEntriNilaiRekap;

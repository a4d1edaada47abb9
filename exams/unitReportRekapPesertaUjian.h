#pragma once
#include "core/reportwindow.h"

class QComboBox;
namespace plat {
class ColumnComboBox;
}

// The printed recap of one programme's classes with their participants and their exam date,
// time and rooms of one exam kind; classes without a slot print with empty exam columns.
class TfrmReportRekapPesertaUjian : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapPesertaUjian(QWidget *parent = nullptr);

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
    FormInstance<TfrmReportRekapPesertaUjian> m_instance;
};

extern TfrmReportRekapPesertaUjian *frmReportRekapPesertaUjian;

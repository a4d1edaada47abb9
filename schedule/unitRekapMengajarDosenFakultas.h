#pragma once
#include "core/reportwindow.h"

class QComboBox;
namespace plat {
class ColumnComboBox;
}

// A faculty's teaching load of a period: the server builds the report table, the window
// prints the faculty's rows.
class TfrmRekapMengajarDosenFakultas : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmRekapMengajarDosenFakultas(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;  // faculties
    QComboBox *cmbThakad;
    QComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;

    void btnBrowseClick() override { ShowTeachingLoad(); }
    void ShowTeachingLoad();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmRekapMengajarDosenFakultas> m_instance;
};

extern TfrmRekapMengajarDosenFakultas *frmRekapMengajarDosenFakultas;

#pragma once
#include "exams/examreportwindow.h"

class QComboBox;
namespace plat {
class ColumnComboBox;
}

// The printed recap of one programme's classes with their participants and their exam date,
// time and rooms of one exam kind; classes without a slot print with empty exam columns.
class TfrmReportRekapPesertaUjian : public TExamReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapPesertaUjian(QWidget *parent = nullptr);

    QComboBox *cmbJenisUjian;

    void btnBrowseClick() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportRekapPesertaUjian> m_instance;
};

extern TfrmReportRekapPesertaUjian *frmReportRekapPesertaUjian;

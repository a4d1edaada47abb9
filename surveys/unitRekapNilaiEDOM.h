#pragma once
#include "core/reportwindow.h"

class QComboBox;

// Lecturer scores of one period counted per programme in four score bands, shown as a report.
class TfrmRekapNilaiEDOM : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmRekapNilaiEDOM(QWidget *parent = nullptr);

    QComboBox *cmbThakad;
    QComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;

    void btnBrowseClick() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmRekapNilaiEDOM> m_instance;
};

extern TfrmRekapNilaiEDOM *frmRekapNilaiEDOM;

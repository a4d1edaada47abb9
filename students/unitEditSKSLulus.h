#pragma once
// Sets the study load (credits to graduate) of ticked students of a programme and cohort,
// proposing the programme's own value.

#include "students/studentbulkedit.h"

class QLineEdit;

class TfrmEditSKSLulus : public TStudentBulkEdit {
    Q_OBJECT
public:
    explicit TfrmEditSKSLulus(QWidget *parent = nullptr);

    enum { ColBebanStudi = ColOwn };

    QLineEdit *edtBebanStudi;

    void FormCreate() override;
    void cmbJurusanClick();

protected:
    QString ListSql() const override;
    void BindListParams(plat::Query &q) const override;
    bool CheckRun() override;
    void RunFor(const QString &studentId) override;

private:
    FormInstance<TfrmEditSKSLulus> m_instance;
};

extern TfrmEditSKSLulus *frmEditSKSLulus;

#pragma once
// Moves ticked students of a programme, cohort and curriculum year to another specialisation
// of that programme and year.

#include "students/studentbulkedit.h"

class TfrmEditPeminatanMhs2 : public TStudentBulkEdit {
    Q_OBJECT
public:
    explicit TfrmEditPeminatanMhs2(QWidget *parent = nullptr);

    QComboBox *cmbKurikulum;
    plat::ColumnComboBox *cmbKonsentrasi;

    void FormCreate() override;
    void cmbJurusanClick();
    void cmbKurikulumClick();

protected:
    QString ListSql() const override;
    void BindListParams(plat::Query &q) const override;
    bool CheckRun() override;
    void RunFor(const QString &studentId) override;

private:
    FormInstance<TfrmEditPeminatanMhs2> m_instance;
};

extern TfrmEditPeminatanMhs2 *frmEditPeminatanMhs2;

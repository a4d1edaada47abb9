#pragma once
// Moves ticked students of a programme, class list and cohort to another curriculum year,
// one server call per student.

#include "students/studentbulkedit.h"

class TfrmEditPeminatanMhs : public TStudentBulkEdit {
    Q_OBJECT
public:
    explicit TfrmEditPeminatanMhs(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbKurikulum;  // "Kurikulum Baru"

    void FormCreate() override;
    void cmbJurusanClick();

protected:
    QString ListSql() const override;
    void BindListParams(plat::Query &q) const override;
    void RunFor(const QString &studentId) override;

private:
    FormInstance<TfrmEditPeminatanMhs> m_instance;
};

extern TfrmEditPeminatanMhs *frmEditPeminatanMhs;

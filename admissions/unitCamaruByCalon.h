#pragma once
#include "core/forminstance.h"
#include "lookup/lookupregistry.h"
#include "ui_unitCamaruByCalon.h"

#include <QWidget>

class RecordPhoto;

// An applicant completes the own biodata at an admission-office workstation: the row is
// called up by form number and intake year, the academic data stays as the staff entered it,
// and the personal, family and school data must be complete before it is saved.
class TfrmCamaruByCalon : public QWidget, public Ui::TfrmCamaruByCalon {
    Q_OBJECT
public:
    explicit TfrmCamaruByCalon(QWidget *parent = nullptr);
    ~TfrmCamaruByCalon() override;

    RecordPhoto *photo;  // the photo's own connection

    void FormCreate();
    void lblAngkatanClick();
    void edtNoPendaftaranChange();
    void btnOKClick() { FindApplicant(); }
    void btnSimpanClick();
    void btnKeluarClick();
    void cmbJurusanSMUEnter();
    // Lookups: the three cities, school, university, department.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    void ResetForm();
    void FindApplicant();
    void SaveBiodata();
    // False, after the refusal with the focus on the field, when a required value is missing.
    bool CheckFields();
    // The loaded applicant's id; empty while searching.
    QString ApplicantId() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refuse(QWidget *field, const QString &hint);
    void backToSearch();
    FormInstance<TfrmCamaruByCalon> m_instance;
    LookupTargets m_lookups;
};

extern TfrmCamaruByCalon *frmCamaruByCalon;

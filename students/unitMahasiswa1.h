#pragma once
#include "core/refedit.h"
#include "lookup/lookupregistry.h"
#include "ui_unitMahasiswa1.h"

class RecordPhoto;
namespace plat {
class ClientDataset;
class Report;
}

// A student's record on four pages (academic, personal, family, school and transfer history),
// with the lookups, the photo (edit mode) and the one-page biodata sheet.
class TfrmMahasiswa1 : public TRefEdit, public Ui::TfrmMahasiswa1 {
    Q_OBJECT
public:
    // year: the intake year chosen in the browse, for a new student
    TfrmMahasiswa1(EditorOpening opening, const QString &year);
    ~TfrmMahasiswa1() override;

    RecordPhoto *photo;  // the photo's own connection
    plat::ClientDataset *cdsClient;
    plat::Report *frReport1;

    void FormCreate() override;
    void LoadRecord() override;
    void SaveRecord() override;
    void ClearFields();
    void LoadPhoto();
    void FormClose();

    // The bar: each button shows its page.
    void Button1Click();  // "AKADEMIK"
    void Button2Click();  // "PRIBADI"
    void Button4Click();  // "KELUARGA"
    void Button3Click();  // "HISTORI"
    void Button5Click();  // "Cetak": the biodata sheet of the record as stored
    void cmbJurusanSMUEnter();
    // Lookups: advisor, supervisor, the three cities, school, university, department.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void FotoMhsDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_year;
    FormInstance<TfrmMahasiswa1> m_instance;
    LookupTargets m_lookups;
};

extern TfrmMahasiswa1 *frmMahasiswa1;

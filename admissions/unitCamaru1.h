#pragma once
#include "core/refedit.h"
#include "lookup/lookupregistry.h"
#include "ui_unitCamaru1.h"

class RecordPhoto;

// One sold application form: a new applicant with the proposed form number, intake, entry
// semester, curriculum and price, or an applicant's biodata to edit, on four pages; the
// applicant's photo is replaced in edit mode.
class TfrmCamaru1 : public TRefEdit, public Ui::TfrmCamaru1 {
    Q_OBJECT
public:
    // The applicant the dialog has just added: the browse shows him (form number, and the
    // programme and class list chosen in the dialog).
    using ShowAdded = std::function<void(const QString &formNumber, int programmeIndex, int classListIndex)>;
    // year: the intake year chosen in the browse, for a new applicant
    TfrmCamaru1(EditorOpening opening, const QString &year, ShowAdded showAdded);
    ~TfrmCamaru1() override;

    RecordPhoto *photo;  // the photo's own connection

    void FormCreate() override;
    void LoadRecord() override;
    void SaveRecord() override;
    void ClearFields();
    void LoadPhoto();
    // False, after the refusal, when the field is empty or "0".
    bool RequireField(QLineEdit *edit, const QString &hint);

    void Button1Click();  // "AKADEMIK"
    void Button2Click();  // "PRIBADI"
    void Button4Click();  // "KELUARGA"
    void Button3Click();  // "HISTORI"
    void cmbJurusanClick();
    void cmbJurusanSMUEnter();
    // Lookups: the three cities, school, university, department.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void FotoCamaruDblClick();

protected:
    void ShowRecord(const plat::Query &q) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool transferDataGiven();
    QString m_year;
    ShowAdded m_showAdded;
    FormInstance<TfrmCamaru1> m_instance;
    LookupTargets m_lookups;
};

extern TfrmCamaru1 *frmCamaru1;

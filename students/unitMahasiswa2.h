#pragma once
#include "core/forminstance.h"
#include "ui_unitMahasiswa1.h"

#include <QDialog>

class RecordPhoto;

// One student's record, read only: the biodata editor's four pages and photo without anything
// that writes; the pages switch from the bar while nothing on them can be changed.
class TfrmMahasiswa2 : public QDialog, public Ui::TfrmMahasiswa1 {
    Q_OBJECT
public:
    // studentId: the list's current row; parent: the list.
    TfrmMahasiswa2(const QString &studentId, QWidget *parent);
    ~TfrmMahasiswa2() override;

    RecordPhoto *photo;  // the photo's own connection

    void FormCreate();
    void FormClose();
    void btnKeluarClick() { reject(); }
    void Button1Click();  // "AKADEMIK"
    void Button2Click();  // "PRIBADI"
    void Button4Click();  // "KELUARGA"
    void Button3Click();  // "HISTORI"
    void cmbJurusanSMUEnter();
    void ClearFields();
    void LoadPhoto();

private:
    QString m_studentId;
    FormInstance<TfrmMahasiswa2> m_instance;
};

extern TfrmMahasiswa2 *frmMahasiswa2;

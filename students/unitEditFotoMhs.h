#pragma once
#include "core/forminstance.h"
#include "lookup/lookupregistry.h"
#include "ui_unitEditFotoMhs.h"

#include <QDialog>

class RecordPhoto;

// Finds a student of the chosen programme and class list by NIM and replaces the photo.
class TfrmEditFotoMhs : public QDialog, public Ui::TfrmEditFotoMhs {
    Q_OBJECT
public:
    explicit TfrmEditFotoMhs(QWidget *parent = nullptr);
    ~TfrmEditFotoMhs() override;

    RecordPhoto *photo;  // the photo's own connection

    void FormCreate();
    void FormClose();
    void edtCariChange();
    void SpeedButton1Click();
    void btnCariClick();
    void btnKeluarClick() { reject(); }
    void LoadPhoto();
    void FotoMhsDblClick();

private:
    FormInstance<TfrmEditFotoMhs> m_instance;
    LookupTargets m_lookups;
};

extern TfrmEditFotoMhs *frmEditFotoMhs;

#pragma once
#include "core/refedit.h"
#include "lookup/lookupregistry.h"
#include "ui_unitPegawai1.h"

class RecordPhoto;

// A staff member's record on two pages, with the city lookups and the photo. The photo is read
// and written through a connection of the dialog's own, at once, apart from the record.
class TfrmPegawai1 : public TRefEdit, public Ui::TfrmPegawai1 {
    Q_OBJECT
public:
    // searchFor: puts a new member's NIP in the browse's search, before the write reloads it
    TfrmPegawai1(EditorOpening opening, std::function<void(const QString &)> searchFor);
    ~TfrmPegawai1() override;

    RecordPhoto *photo;  // the photo's own connection

    void FormCreate() override;
    void LoadRecord() override;
    void SaveRecord() override;
    void LoadPhoto();
    void btnKotaLahirClick();
    void btnKotaAlamatClick();
    void FotoDblClick();
    void FormClose();

protected:
    void ShowRecord(const plat::Query &q) override;
    void BindValues(plat::Query &q) override;

private:
    std::function<void(const QString &)> m_searchFor;
    FormInstance<TfrmPegawai1> m_instance;
    LookupTargets m_lookups;
};

extern TfrmPegawai1 *frmPegawai1;

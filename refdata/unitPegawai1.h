#pragma once
#include "core/refedit.h"
#include "ui_unitPegawai1.h"

class TfrmPegawai;
namespace plat {
class Connection;
}

// A staff member's record on two pages, with the city lookups and the photo. The photo is read
// and written through a connection of the dialog's own, at once, apart from the record.
class TfrmPegawai1 : public TRefEdit, public Ui::TfrmPegawai1 {
    Q_OBJECT
public:
    explicit TfrmPegawai1(TfrmPegawai *browse);
    ~TfrmPegawai1() override;

    plat::Connection *ZConn;
    plat::Query *ZQuery;

    void FormCreate() override;
    void LoadRecord() override;
    void SaveRecord() override;
    void LoadPhoto();
    void btnKotaLahirClick();
    void btnKotaAlamatClick();
    void ZConnBeforeConnect();
    void FotoDblClick();
    void FotoMouseMove();
    void FormClose();

protected:
    void ShowRecord(const plat::Query &q) override;
    void BindValues(plat::Query &q) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void showPhoto(const QByteArray &photo);
    QString m_photoRowId;  // the staff id of the loaded photo row; empty while none is open
    FormInstance<TfrmPegawai1> m_instance;
};

extern TfrmPegawai1 *frmPegawai1;

// The city lookup's codes 0 (birthplace) and 1 (home address) write into the open dialog.
void RegisterPegawaiLookups();

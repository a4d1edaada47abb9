#pragma once
#include "core/refform.h"
#include "ui_unitPeriodeAktifJurusan.h"

#include <QDialog>

// The active period of one programme and class list in a semester system, and the list of
// every programme's period for the chosen system and class list.
class TfrmPeriodeAktifJurusan : public QDialog, public Ui::TfrmPeriodeAktifJurusan {
    Q_OBJECT
public:
    explicit TfrmPeriodeAktifJurusan(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJenisClick();
    void cmbJurusanClick() { LoadPeriod(); }
    void cmbDaftarKelasClick() { LoadPeriod(); }
    void btnSimpanClick() { SavePeriod(); }
    void btnKeluarClick() { reject(); }
    void LoadPeriod();
    void LoadPeriodList();
    void SavePeriod();
    void ResetGrid();

private:
    FormInstance<TfrmPeriodeAktifJurusan> m_instance;
};

extern TfrmPeriodeAktifJurusan *frmPeriodeAktifJurusan;

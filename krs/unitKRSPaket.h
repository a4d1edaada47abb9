#pragma once
#include "core/forminstance.h"
#include "ui_unitKRSPaket.h"

#include <QWidget>

// Package KRS: one class of a period and curriculum, the students of a cohort and entry
// semester or of a NIM range with their credits, what clashes with the class and whether the
// server lets them register; the ticked students are registered into the class one server call
// each, or lose the registration that clashes with it.
class TfrmKRSPaket : public QWidget, public Ui::TfrmKRSPaket {
    Q_OBJECT
public:
    enum {
        ColNo, ColIdMhs, ColIdJadwalKrs, ColCheck, ColNIM, ColNama, ColAgama, ColKonsentrasi, ColMaxSks, ColSksAmbil,
        ColBentrok, ColKodeKesalahan, ColStatusKrs
    };

    explicit TfrmKRSPaket(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJurusanClick();
    void cmbDaftarKelasClick();
    void cmbThakadClick();
    void btnRefreshClick() { LoadClasses(); }
    void cmbMatakuliahClick();
    void cmbPilihanClick();
    void edtNPM1Change();
    void btnBrowseClick();
    void CekAllClick();
    void btnSimpanClick();
    void btnResetClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadClasses();
    void LoadClassInfo();
    void LoadStudents();

private:
    FormInstance<TfrmKRSPaket> m_instance;
};

extern TfrmKRSPaket *frmKRSPaket;

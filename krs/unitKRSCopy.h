#pragma once
#include "core/forminstance.h"
#include "lookup/lookupregistry.h"
#include "ui_unitKRSCopy.h"

#include <QWidget>

// KRS copy: one student's KRS of a period, the classmates of his cohort in a NIM range with
// their credits and graded rows, and one server call per ticked classmate without grades that
// makes his KRS of the period the source's.
class TfrmKRSCopy : public QWidget, public Ui::TfrmKRSCopy {
    Q_OBJECT
public:
    // Source grid (Grid) and target grid (GridMahasiswa) columns.
    enum { SrcNo, SrcIdKrs, SrcKodeMk, SrcKelas, SrcNamaMk, SrcSks, SrcPertemuan, SrcPengajar, SrcKomputer, SrcUsername,
           SrcTanggal };
    enum { ColNo, ColIdMhs, ColNIM, ColNama, ColAgama, ColKrsDiprogram, ColEntriNilai, ColPilih };

    explicit TfrmKRSCopy(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJurusanClick() { InitSourceGrid(); }
    void cmbThakadClick() { InitSourceGrid(); }
    void cmbDaftarKelasClick();
    void edtNIMChange();
    void edtNIMKeyPress(int key);
    void edtNPM1Change() { edtNPM2->setText(edtNPM1->text()); }
    void btnSearchMHSClick();
    void btnBrowseClick() { LoadTargets(); }
    void CekAllClick();
    void btnSalinClick();
    void btnKeluarClick() { close(); }

    void InitSourceGrid();
    void InitTargetGrid();
    void LoadSourceKRS();
    void LoadTargets();

private:
    FormInstance<TfrmKRSCopy> m_instance;
    LookupTargets m_lookups;
};

extern TfrmKRSCopy *frmKRSCopy;

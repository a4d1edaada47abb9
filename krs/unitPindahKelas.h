#pragma once
#include "core/forminstance.h"
#include "ui_unitPindahKelas.h"

#include <QWidget>

// Class move: the students of one class of a period and curriculum, what keeps each of them
// from a parallel class of the same course, and one all-or-nothing server call that moves the
// ticked ones there.
class TfrmPindahKelas : public QWidget, public Ui::TfrmPindahKelas {
    Q_OBJECT
public:
    enum { ColNo, ColIdKrs, ColCheck, ColNIM, ColNama, ColBentrok };
    // Columns of the two class lists.
    enum { ClsJadwalId, ClsMatakuliahId, ClsKodeMk, ClsNamaMk, ClsSks, ClsKelas, ClsKapasitas, ClsPeserta };

    explicit TfrmPindahKelas(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJurusanClick();
    void cmbDaftarKelasClick();
    void cmbKurikulumClick();
    void cmbAsalKelasClick();
    void btnBrowseClick();
    void btnPindahKelasClick() { MoveStudents(); }
    void CekAllClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadSourceClasses();
    void LoadTargetClasses();
    void LoadStudents();
    void CheckClashes();
    void MoveStudents();

private:
    FormInstance<TfrmPindahKelas> m_instance;
};

extern TfrmPindahKelas *frmPindahKelas;

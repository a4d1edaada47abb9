#pragma once
#include "core/forminstance.h"
#include "ui_unitKRSUKV.h"

#include <QWidget>

// The UKV charge of the students registered in one class: the class of a period, its
// students with their UKT and UKV bills of the period, and for every ticked student one server
// call that posts the amount (by default the class's tariff) or removes the charge.
class TfrmKRSUKV : public QWidget, public Ui::TfrmKRSUKV {
    Q_OBJECT
public:
    enum { ColNo, ColIdMhs, ColIdKrs, ColCheck, ColNIM, ColNama, ColAngkatan, ColUKT, ColUKV };

    explicit TfrmKRSUKV(QWidget *parent = nullptr);

    void FormCreate();
    void cmbDaftarKelasClick();
    void cmbJurusanClick();
    void cmbAngkatanClick() { InitGrid(); }
    void cmbMatakuliahClick();
    void btnBrowseClick();
    void cekAllClick();
    void btnSimpanClick();
    void btnResetClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadClasses();
    void LoadClassInfo();
    void LoadStudents();

private:
    // The confirmation, one call per ticked row with a student, the ticks cleared; the list is
    // reloaded after OK and after Cancel.
    void RunTicked(const QString &question, const QString &sql, bool withAmount);

    FormInstance<TfrmKRSUKV> m_instance;
};

extern TfrmKRSUKV *frmKRSUKV;

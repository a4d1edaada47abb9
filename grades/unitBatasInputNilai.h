#pragma once
#include "core/forminstance.h"
#include "ui_unitBatasInputNilai.h"

#include <QDialog>

// The grade-entry windows: on "Global" the opening and closing dates of a period, class list,
// exam kind and programme (0 or 8) with every period's window of that choice; on "Per Jadwal"
// the dispensation windows of single class schedules, added and deleted.
class TfrmBatasInputNilai : public QDialog, public Ui::TfrmBatasInputNilai {
    Q_OBJECT
public:
    static const QString kNoWindow;
    static const QString kBadDates;
    static const QString kNoSchedule;

    explicit TfrmBatasInputNilai(QWidget *parent = nullptr);

    void FormCreate();
    void cmbDaftarKelasClick();
    void cmbGlobalClick() { LoadGlobalWindow(); }  // exam kind, year, semester, lecture kind, programme
    void btnSimpanClick();
    void cmbDaftarKelas1Click();
    void cmbProdi1Click();
    void btnBrowseClick() { LoadDispensations(); }
    void btnTambahClick();
    void GridJadwalKeyDown(int key);
    void btnKeluarClick() { close(); }

    void LoadGlobalWindow();
    void LoadGlobalList();
    void LoadDispensations();
    void LoadScheduleChoices();

private:
    FormInstance<TfrmBatasInputNilai> m_instance;
};

extern TfrmBatasInputNilai *frmBatasInputNilai;

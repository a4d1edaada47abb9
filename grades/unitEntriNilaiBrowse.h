#pragma once
#include "core/forminstance.h"
#include "ui_unitEntriNilaiBrowse.h"

#include <QWidget>

// Staff look-up of the old-scheme marks of one class schedule (curricula before 2008), with the
// class's weights in the column headers; nothing is edited.
class TfrmEntriNilaiBrowse : public QWidget, public Ui::TfrmEntriNilaiBrowse {
    Q_OBJECT
public:
    enum Col {
        ColNo, ColKrsId, ColNim, ColNama, ColAbsen, ColTugas, ColUts, ColUas, ColNA, ColHuruf, ColUser, ColKomputer,
        ColTanggal, ColChanged
    };
    static const QString kWeightsEmpty;

    explicit TfrmEntriNilaiBrowse(QWidget *parent = nullptr);

    void FormCreate();
    void cmbDaftarKelasClick();
    void cmbJurusanClick();
    void cmbThakadClick() { LoadScheduleChoices(); }
    void cmbMatakuliahClick() { LoadSchedule(); }
    void btnBrowseClick();
    void btnCariClick();
    void btnKeluarClick() { close(); }

    void ResetGrid();
    void LoadScheduleChoices();
    void LoadSchedule();
    void LoadGrades();
    void LoadWeights();
    QString ScheduleId() const;

    int Meetings = 0;
    int WeightAbsen = 0;
    int WeightTugas = 0;
    int WeightUTS = 0;
    int WeightUAS = 0;

private:
    FormInstance<TfrmEntriNilaiBrowse> m_instance;
};
extern TfrmEntriNilaiBrowse *frmEntriNilaiBrowse;

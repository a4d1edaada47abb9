#pragma once
// How many students of each of the last five cohorts still have to pass each course of a
// programme's curriculum; the server builds the recap per user.

#include "schedule/recapgrid.h"

#include <QDate>
#include <functional>

class QComboBox;
namespace plat {
class ColumnComboBox;
}

class TfrmJadwalBelumDiAmbil : public TRecapGridWindow {
    Q_OBJECT
public:
    explicit TfrmJadwalBelumDiAmbil(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum;

    void cmbJurusanClick();
    void cmbKurikulumClick() { InitGrid(); }
    void btnBrowseClick();

    void InitGrid();
    void LoadRecap();

    // The workstation's date the cohort headings follow (tests set their own).
    static std::function<QDate()> &Today();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmJadwalBelumDiAmbil> m_instance;
};

extern TfrmJadwalBelumDiAmbil *frmJadwalBelumDiAmbil;

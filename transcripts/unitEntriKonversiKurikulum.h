#pragma once
#include "core/forminstance.h"
#include "transcripts/conversionwindow.h"
#include "ui_unitEntriKonversiKurikulum.h"

class QHeaderView;
class QMenu;

// The cohort conversion ("Konversi Kurikulum"): the ticked students of a programme, class list,
// cohort and status have their counting grades converted into a newer curriculum, the
// conversion cleared again, and their conversion sheets printed.
class TfrmEntriKonversiKurikulum : public TConversionWindow, public Ui::TfrmEntriKonversiKurikulum {
    Q_OBJECT
public:
    explicit TfrmEntriKonversiKurikulum(QWidget *parent = nullptr);
    ~TfrmEntriKonversiKurikulum() override;

    QHeaderView *HeaderControl1;
    QMenu *PopupMenu1;

    // Student grid columns after the shared ones.
    enum Col : int { ColKurikulum = 5, ColPeminatan, ColSksTempuh, ColKodePeminatan };

    void FormCreate();
    void btnBrowseClick();
    void cmbJurusanClick();
    void cmbThakadClick();
    void cmbKurikulumClick();
    void GridSelectCell(int col, int row);
    void GridDblClick();
    void PreviewNilai1Click();
    void btnProsesClick();
    void btnResetClick();
    void btnCetakClick();
    void SpeedButton1Click();
    void HeaderControl1SectionResize();

    void LoadStudents();
    void ResetGrid();
    void LoadTargetGrid();
    void ResetTargetGrid() { ResetCourseGrid(GridTranskrip); }
    void LoadSourceGrid();

protected:
    SheetFigures SheetFiguresFor(int row) const override;
    void resizeEvent(QResizeEvent *e) override;

private:
    FormInstance<TfrmEntriKonversiKurikulum> m_instance;
    QStringList m_help;
};

extern TfrmEntriKonversiKurikulum *frmEntriKonversiKurikulum;

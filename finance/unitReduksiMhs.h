#pragma once
// Reductions of one student's tuition: every regular period of his ledger with its UKT, UKV and
// leave-fee bills and payments, credits and reduction, beside his balance and grade profile. A
// reduction type is applied to the chosen period in one server call; a row opens the KRS of
// its period.

#include "core/forminstance.h"
#include "finance/periodchoices.h"
#include "lookup/lookupregistry.h"
#include "ui_unitReduksiMhs.h"

#include <QWidget>

class TfrmReduksiMhs : public QWidget, public Ui::TfrmReduksiMhs {
    Q_OBJECT
public:
    enum Column {
        ColNo, ColThakad, ColSemester, ColPerkuliahan, ColTagihanUKT, ColBayarUKT, ColTagihanUKV, ColBayarUKV,
        ColSKS, ColTagihanCuti, ColBayarCuti, ColReduksi, ColSemesterBit, ColPerkuliahanBit, ColCount
    };
    explicit TfrmReduksiMhs(QWidget *parent = nullptr);
    ~TfrmReduksiMhs() override;

    QLabel *Image1 = nullptr;

    void FormCreate();
    void edtNIMChange();
    void edtNIMKeyPress(int key);
    void btnBrowseMhsClick();
    void btnSimpanClick();
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);
    void btnKeluarClick() { close(); }

    void LoadStudent();
    void ClearStudent();
    void SetupGrid();
    void LoadPeriods();

    // The loaded student's id (the hint of "N a m a"); empty while none is loaded.
    QString StudentId() const;
    // The period of the grid's current row; an empty year when the row holds none.
    AcademicPeriod CurrentPeriod() const;
    const PeriodChoices &Choices() const { return m_period; }

private:
    void openKRS();
    PeriodChoices m_period{};
    FormInstance<TfrmReduksiMhs> m_instance;
    LookupTargets m_lookups;
};

extern TfrmReduksiMhs *frmReduksiMhs;

#pragma once
// The KRS rows of one student in one period with their credit-fee (UKV) charge and the course's
// official tariff; "Validasi UKV" has the server bring the period's KRS bills up to date. Opened
// from the ledger (caller code 0) and from the reductions screen (code 1, on the chosen row's
// period); the code tells it whose student to show.

#include "core/forminstance.h"
#include "finance/periodchoices.h"
#include "ui_unitKRSMhs.h"

#include <QDialog>

class TfrmKRSMhs : public QDialog, public Ui::TfrmKRSMhs {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColKodeMK, ColKelas, ColNamaMK, ColSKS, ColUKV, ColTarif, ColCount };

    explicit TfrmKRSMhs(QWidget *parent = nullptr);
    ~TfrmKRSMhs() override;

    void FormCreate();
    void btnBrowseClick() { LoadKRS(); }
    void Button1Click();
    void btnKeluarClick() { close(); }

    void SetupGrid();
    void LoadKRS();

    // The opener's student id by the caller code: the ledger's (0) or the reductions screen's (1).
    static QString OpenerStudentId();
    const PeriodChoices &Period() const { return m_period; }

private:
    PeriodChoices m_period{};
    FormInstance<TfrmKRSMhs> m_instance;
};

extern TfrmKRSMhs *frmKRSMhs;

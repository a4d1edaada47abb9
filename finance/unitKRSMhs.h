#pragma once
// The KRS rows of one student in one period with their credit-fee (UKV) charge and the course's
// official tariff; "Validasi UKV" has the server bring the period's KRS bills up to date. Opened
// from the ledger and from the reductions screen (on the chosen row's period), each handing it
// its student.

#include "core/forminstance.h"
#include "finance/periodchoices.h"
#include "ui_unitKRSMhs.h"

#include <QDialog>

// What the opener hands the KRS window: its student, and the period to start on (the
// reductions screen's row); an empty year starts on the active period.
struct KrsInfoScope {
    QString studentId;
    AcademicPeriod period;
};

class TfrmKRSMhs : public QDialog, public Ui::TfrmKRSMhs {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColKodeMK, ColKelas, ColNamaMK, ColSKS, ColUKV, ColTarif, ColCount };

    explicit TfrmKRSMhs(KrsInfoScope scope, QWidget *parent = nullptr);
    ~TfrmKRSMhs() override;

    void FormCreate();
    void btnBrowseClick() { LoadKRS(); }
    void Button1Click();
    void btnKeluarClick() { close(); }

    void SetupGrid();
    void LoadKRS();

    QString StudentId() const { return m_scope.studentId; }
    const PeriodChoices &Period() const { return m_period; }

private:
    KrsInfoScope m_scope;
    PeriodChoices m_period{};
    FormInstance<TfrmKRSMhs> m_instance;
};

extern TfrmKRSMhs *frmKRSMhs;

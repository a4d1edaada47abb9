#pragma once
#include "core/refedit.h"
#include "lookup/lookupregistry.h"
#include "ui_unitPenerimaBeasiswa1.h"

// Awards part of the browse's chosen fund to one student through the server's award function,
// which makes or replaces the student's one award and answers what it did.
class TfrmPenerimaBeasiswa1 : public TRefEdit, public Ui::TfrmPenerimaBeasiswa1 {
    Q_OBJECT
public:
    // The opening's filter key is the fund.
    explicit TfrmPenerimaBeasiswa1(EditorOpening opening);

    void FormCreate() override;
    void LoadRecord() override;  // the fund, with what is left of it
    void SaveRecord() override;
    void SpeedButton1Click();

    QString StudentId() const;
    qint64 Remaining() const { return m_remaining; }

private:
    qint64 m_remaining = 0;
    FormInstance<TfrmPenerimaBeasiswa1> m_instance;
    LookupTargets m_lookups;
};

extern TfrmPenerimaBeasiswa1 *frmPenerimaBeasiswa1;

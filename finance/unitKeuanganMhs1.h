#pragma once
// One ledger line: a new bill for the loaded student, or the row under the ledger's cursor
// (instalment, remark, period, due date, active flag; with "Lunas" the payment, optionally
// from a scholarship award).

#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitKeuanganMhs1.h"

#include <QDialog>

#include <functional>

// What the ledger hands its line dialog: the loaded student, the line under its cursor (for an
// edit), whether it adds a line or edits that one, what to run after a save (the ledger registers the student again and reloads) and
// after a payment refused because the line was paid elsewhere (the ledger reloads).
struct LedgerLineScope {
    QString studentId, lineId;
    FormMode mode = FormMode::Add;
    std::function<void()> saved;
    std::function<void()> reload;
};

class TfrmKeuanganMhs1 : public QDialog, public Ui::TfrmKeuanganMhs1 {
    Q_OBJECT
public:
    TfrmKeuanganMhs1(LedgerLineScope scope, QWidget *parent);
    ~TfrmKeuanganMhs1() override;

    void FormCreate();
    void btnSimpanClick() { SaveLine(); }
    void btnKeluarClick() { reject(); }
    void btnBeasiswaClick();
    void cmbJenisClick() { ProposeTariff(); }
    void edtJumlahEnter();
    void edtJumlahExit();

    void FillCombos();
    void FillInstalments();
    void LoadLine();
    void SaveLine();
    void ProposeTariff();
    // The line was paid elsewhere since it was loaded: says by whom, shows it as it is now.
    void RefusePaidElsewhere();

    bool IsInsert() const { return m_scope.mode == FormMode::Add; }
    // The award chosen to pay the line (the ".." tag); 0 = none.
    int AwardId() const;
    void SetAward(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LedgerLineScope m_scope;
    bool m_loadedPaid = false;
    bool m_loadedByBank = false;
    FormInstance<TfrmKeuanganMhs1> m_instance;
};

extern TfrmKeuanganMhs1 *frmKeuanganMhs1;

#pragma once
// One ledger line: a new bill for the loaded student, or the row under the ledger's cursor
// (instalment, remark, period, due date, active flag; with "Lunas" the payment, optionally
// from a scholarship award).

#include "core/forminstance.h"
#include "ui_unitKeuanganMhs1.h"

#include <QDialog>

class TfrmKeuanganMhs;

class TfrmKeuanganMhs1 : public QDialog, public Ui::TfrmKeuanganMhs1 {
    Q_OBJECT
public:
    explicit TfrmKeuanganMhs1(TfrmKeuanganMhs *ledger);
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

    TfrmKeuanganMhs *Ledger() const { return m_ledger; }
    bool IsInsert() const { return m_mode == 0; }
    // The award chosen to pay the line (the ".." tag); 0 = none.
    int AwardId() const;
    void SetAward(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmKeuanganMhs *m_ledger;
    quint8 m_mode;
    bool m_loadedPaid = false;
    bool m_loadedByBank = false;
    FormInstance<TfrmKeuanganMhs1> m_instance;
};

extern TfrmKeuanganMhs1 *frmKeuanganMhs1;

#pragma once
#include "core/forminstance.h"
#include "ui_unitJadwalTarif1.h"

#include <QDialog>

#include <functional>

// What the tariff list hands the dialog: its selected schedule (the texts the dialog shows), and
// what to run when the dialog closes (the list reloads and keeps its row).
struct ScheduleTariffOpening {
    QString jadwalId, course, sks, kelas;
    std::function<void()> closed;
};

// The special tariff of every active cohort for the schedule selected in the tariff list: a
// cohort's tariff edited in the grid, or one tariff for all cohorts.
class TfrmJadwalTarif1 : public QDialog, public Ui::TfrmJadwalTarif1 {
    Q_OBJECT
public:
    explicit TfrmJadwalTarif1(ScheduleTariffOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    // A changed "TARIF" cell: stores that cohort's tariff; false (the old text back) on a refusal.
    bool GridTarifCellValidate(int col, int row, QString &value);
    void btnUbahClick();
    void btnKeluarClick() { reject(); }
    // Every close: the tariff list reloads and keeps its row.
    void FormClose();

    void InitTariffGrid();
    void LoadTariffGrid();

    void done(int result) override;

    enum Col { ColNo, ColAngkatan, ColTarif };

private:
    QString store(const QString &angkatan, const QString &tarif) const;
    ScheduleTariffOpening m_opening;
    QString m_jadwalId;
    FormInstance<TfrmJadwalTarif1> m_instance;
};

extern TfrmJadwalTarif1 *frmJadwalTarif1;

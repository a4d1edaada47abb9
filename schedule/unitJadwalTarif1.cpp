/*
 * Edits the special tariffs of one schedule, one grid row per cohort. Both ways of changing a
 * tariff, a single cell or the button for all rows, go through store(), which returns the server's
 * answer: empty text means stored, other text is the reason for a refusal. Closing the dialog runs
 * the callback from the opening, so the caller can refresh itself.
 */
#include "schedule/unitJadwalTarif1.h"

#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/unitDM.h"
#include "platform/guard.h"

#include <QCoreApplication>

TfrmJadwalTarif1 *frmJadwalTarif1 = nullptr;

namespace jadwaltarif1 {
// The select order must match the grid: LoadTariffGrid fills columns from ColAngkatan onwards, the
// cohort first and its tariff next to it.
const QString kCohorts = QStringLiteral(
    "select a.f_angkatan, fn_tarifjadwal(cint(:jadwal_id), f_angkatan) from v_angkatanaktifmhs a");
const QString kStore = QStringLiteral("select fn_prosestarifjadwal(cint(:jadwal_id), cint2(:angkatan), cint(:tarif))");
} // namespace jadwaltarif1

TfrmJadwalTarif1::TfrmJadwalTarif1(ScheduleTariffOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmJadwalTarif1, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmJadwalTarif1"));
    AllowOnly(edtTarif, kDigits);
    GridTarif->setColumnEditable(ColTarif);
    GridTarif->setColumnEditor(ColTarif, plat::CellEditor::Digits);
    GridTarif->setCanEditHook([this](int col, int row) { return col == ColTarif && row >= 1 && !GridTarif->isEmptyList(); });
    GridTarif->setValidateHook([this](int col, int row, QString &value) { return GridTarifCellValidate(col, row, value); });
    plat::connectGuarded(btnUbah, &QPushButton::clicked, this, &TfrmJadwalTarif1::btnUbahClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmJadwalTarif1::btnKeluarClick);
}

void TfrmJadwalTarif1::FormCreate()
{
    // The callback doubles as the sign that the opening carries a schedule; without it the
    // opening's texts are ignored.
    if (m_opening.closed) {  // opened from a list
        m_jadwalId = m_opening.jadwalId;
        edtNamaMK->setText(m_opening.course);
        edtSKS->setText(m_opening.sks);
        edtKelas->setText(m_opening.kelas);
    }
    // Both statements convert the id with cint, so a missing id is sent as the number 0 instead of
    // empty text.
    if (m_jadwalId.isEmpty())
        m_jadwalId = QStringLiteral("0");
    LoadTariffGrid();
}

void TfrmJadwalTarif1::InitTariffGrid()
{
    plat::GridUpdate update(GridTarif);
    GridTarif->unhideAllColumns();
    GridTarif->setFixedRows(1);
    GridTarif->initList({QStringLiteral("No"), QStringLiteral("ANGKATAN"), QStringLiteral("TARIF")});
    GridTarif->setFixedCols(2);
    GridTarif->setRowHeight(0, 30);
    GridTarif->autoSizeColumns(30);
}

void TfrmJadwalTarif1::LoadTariffGrid()
{
    InitTariffGrid();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, jadwaltarif1::kCohorts, {{QStringLiteral("jadwal_id"), m_jadwalId}});
    plat::GridUpdate update(GridTarif);
    GridTarif->loadRows(*q, ColAngkatan);
    GridTarif->numberRows();
}

QString TfrmJadwalTarif1::store(const QString &angkatan, const QString &tarif) const
{
    return CallServerFunction(jadwaltarif1::kStore, {{QStringLiteral("jadwal_id"), m_jadwalId},
                                       {QStringLiteral("angkatan"), angkatan},
                                       {QStringLiteral("tarif"), tarif}});
}

bool TfrmJadwalTarif1::GridTarifCellValidate(int col, int row, QString &value)
{
    if (col != ColTarif || value.trimmed().isEmpty())
        return true;  // an emptied cell stores nothing
    const QString angkatan = GridTarif->cell(ColAngkatan, row);
    const QString answer = store(angkatan, StripSeparators(value));
    QCoreApplication::processEvents();
    // Success is reported only when the server stored it; otherwise its reason.
    if (!answer.isEmpty()) {
        ShowMessageBox(answer, 0);
        return false;
    }
    // The cell keeps the same stripped text that was sent to the server.
    value = StripSeparators(value);
    ShowMessageBox(QStringLiteral("Tarif Untuk Angkatan ") + angkatan + QStringLiteral(" Berhasil Di Update"), 1);
    return true;
}

void TfrmJadwalTarif1::btnUbahClick()
{
    // Sends one tariff to every cohort, with a separate server call for each row. A refusal
    // neither stops the loop nor undoes rows already stored. Equal reasons are collected once, so
    // three cohorts refused with the same text give one line in the message.
    if (!edtTarif->text().trimmed().isEmpty() && !GridTarif->isEmptyList()) {
        QStringList refusals;
        for (int r = 1; r < GridTarif->rowCount(); ++r) {
            const QString answer = store(GridTarif->cell(ColAngkatan, r), edtTarif->text());
            if (!answer.isEmpty() && !refusals.contains(answer))
                refusals << answer;
            // Lets the window repaint between the server calls.
            QCoreApplication::processEvents();
        }
        if (!refusals.isEmpty())
            ShowMessageBox(refusals.join(QLatin1Char('\r')), 0);
    }
    // Reloads in every case, so the grid shows what the server now holds, including after a
    // partial refusal.
    LoadTariffGrid();
}

void TfrmJadwalTarif1::FormClose()
{
    if (m_opening.closed)
        m_opening.closed();
}

void TfrmJadwalTarif1::done(int result)
{
    // accept(), reject(), Escape and the title bar's close button all end in done(), so the
    // callback is run here, before the dialog is hidden.
    plat::runGuarded([this] { FormClose(); });
    QDialog::done(result);
}

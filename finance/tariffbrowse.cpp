/*
 * Fills the programme and class choices, lists tariffs through TRefBrowse and prints them from a
 * snapshot file. LoadGrid runs the derived list's statement into m_tariff.cdsFile before the base
 * class fills the grid, and ListParams serves both runs, so file and grid are asked for the same
 * rows. btnCetakClick reads that file and leaves the grid alone. A derived list supplies its SQL,
 * its parameters, its print variables and the creation of default rows.
 */
#include "finance/tariffbrowse.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/reportwindow.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/waitcursor.h"

#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TTariffBrowse::TTariffBrowse(const Setup &setup, const Tariff &tariff, QWidget *parent)
    : TRefBrowse(parent), m_tariff(tariff)
{
    Configure(setup);
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, nullptr);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 160, nullptr);
    lblJurusan = MakePanelLabel(QStringLiteral("Jurusan"), nullptr);
    AddPanelWidget(lblJurusan);
    AddPanelWidget(cmbJurusan);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), nullptr));
    AddPanelWidget(cmbDaftarKelas);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TTariffBrowse::btnBrowseClick);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), tariff.defaultsCaption, &TTariffBrowse::BitBtn1Click);
    btnCetak = AddButton(QStringLiteral("btnCetak"), QStringLiteral("&Cetak"), &TTariffBrowse::btnCetakClick);
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    Grid->setDefaultRowHeight(25);
    // Row 1 gets the band colour, row 2 white, row 3 the band again; the header row and column 0
    // keep their own style. The colour is copied into the hook, which outlives the constructor's
    // arguments.
    Grid->setStyleHook([band = tariff.band](int col, int row, plat::CellStyle &style) {
        if (row > 0 && col > 0)
            style.background = row % 2 == 1 ? band : QColor(Qt::white);
    });
}

// The returned function keeps only the pointer, so field must stay valid as long as the grid
// formats cells; a string literal does. The column is looked up by name for each cell.
plat::GridField::Format TTariffBrowse::AmountColumn(const char *field)
{
    return [field](const plat::RowSource &s, int r) { return FormatThousands(s.text(r, s.fieldIndex(QLatin1String(field)))); };
}

void TTariffBrowse::FormCreate()
{
    // The UKT list names the programmes without their level and leaves out programme 0.
    if (m_tariff.set == TariffSet::Ukt)
        FillProgdiFacultyComboForUser(cmbJurusan);
    else
        FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    InitGrid();
    Grid->setRowHeight(0, 30);
}

void TTariffBrowse::BindListParams(plat::Query &q)
{
    for (const auto &[name, value] : ListParams())
        q.param(name).setValue(value);
}

void TTariffBrowse::LoadGrid()
{
    // The statement runs once here for the file and again below for the grid. If this run throws,
    // the grid is not reloaded.
    SaveStatementSnapshot(m_tariff.cdsFile, ListSql(), ListParams());
    TRefBrowse::LoadGrid();
    Grid->setRowHeight(0, 30);
}

void TTariffBrowse::BitBtn1Click()
{
    // The rows must exist on the server before the reload can show them.
    CreateDefaultTariffs();
    LoadGrid();
}

void TTariffBrowse::btnCetakClick()
{
    if (!QFile::exists(gCdsDir + m_tariff.cdsFile))
        return;  // nothing loaded yet
    btnCetak->setEnabled(false);
    // The destructor enables the button again on every way out, also when loading or preparing the
    // report throws.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnCetak};
    {
        // The inner block ends before the preview opens, so the wait cursor covers only loading
        // and preparing.
        plat::WaitCursor busy;
        LoadSnapshotReport(frReport1, RsReport, QStringLiteral("rptTarifKeuangan.frf"), m_tariff.cdsFile);
        frReport1->setObjectVisible(QStringLiteral("UKT"), m_tariff.set == TariffSet::Ukt);
        frReport1->setObjectVisible(QStringLiteral("LAMA"), m_tariff.set == TariffSet::Lama);
        for (const auto &[name, value] : PrintVariables())
            frReport1->setVariable(name, value);
        frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
        frReport1->prepare();
    }
    frReport1->showPreviewWindow();
}

// Hands both buttons back through the reference parameters without connecting them, so the caller
// must do that. The dialog must not have a layout yet, and fields must not belong to another one,
// because the new layout takes it over.
void LayOutTariffDialog(QDialog *dialog, QLayout *fields, QPushButton *&save, QPushButton *&close)
{
    save = new QPushButton(QStringLiteral("&Simpan"), dialog);
    save->setObjectName(QStringLiteral("btnSimpan"));
    close = new QPushButton(QStringLiteral("&Keluar"), dialog);
    close->setObjectName(QStringLiteral("btnKeluar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

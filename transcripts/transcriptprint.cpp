/*
 * Takes a transcript print window from the loaded student to the preview. StudentFound passes the
 * student row through GateInput to the shared gate function, whose answer sets m_mayPrint and the
 * print button; ClearStudent withdraws both when the number changes. A click saves the snapshot
 * and then prints it, and the two halves are linked by the global gCdsFile, so SaveSnapshotRows
 * must run before OpenTemplate. BindPrint has to come before a load or a grid reset, because those
 * use the bound controls unchecked.
 */
#include "transcripts/transcriptprint.h"

#include "core/forminstance.h"
#include "core/formats.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/signatory.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/rowsource.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace transcriptprint {
// This reader and wholeOrZero take row 0 and turn a column the statement does not select into an
// empty text or 0, so a window can leave out columns its gates do not use.
QString fieldOrEmpty(const plat::Query &q, const QString &name)
{
    const int at = q.fieldIndex(name);
    return at < 0 ? QString() : plat::Field(&q, 0, at).asString();
}

qint64 wholeOrZero(const plat::Query &q, const QString &name)
{
    const int at = q.fieldIndex(name);
    return at < 0 ? 0 : plat::Field(&q, 0, at).asInteger();
}
} // namespace transcriptprint

plat::GridField TranscriptCodeField(int col, const QString &field)
{
    // The field name is captured by value because the lambda outlives this call and runs when the
    // grid is filled.
    return {col, [field](const plat::RowSource &src, int row) {
                return QLatin1Char(' ') + src.text(row, src.fieldIndex(field));
            }};
}

plat::GridField TranscriptDateTimeField(int col, const QString &field)
{
    return {col, [field](const plat::RowSource &src, int row) {
                const QDateTime dt = plat::Field(&src, row, src.fieldIndex(field)).asDateTime();
                return dt.isValid() ? fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"), dt) : QString();
            }};
}

QString TranscriptPrintDate(const QDateTime &dt) { return fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), dt); }

TTranscriptPrintWindow::TTranscriptPrintWindow(QWidget *parent) : TTranscriptStudentWindow(parent)
{
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
}

TTranscriptPrintWindow::~TTranscriptPrintWindow() = default;

void TTranscriptPrintWindow::BindPrint(const PrintControls &controls, const PrintSetup &setup)
{
    m_p = controls;
    m_setup = setup;
    QLineEdit *nim = findChild<QLineEdit *>(QStringLiteral("edtNIM"));
    if (nim)
        nim->setMaxLength(10);

    plat::StringGrid *g = m_p.grid;
    g->setSortOnTitleClick(false);
    g->setBanding(true, QColor(233, 233, 233));
    const QList<int> left = m_setup.leftColumns;
    // Row 0 holds the titles, which stay centred even above left-aligned columns.
    g->setAlignmentHook([left](int col, int row, Qt::Alignment &h) {
        h = (row > 0 && left.contains(col)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    g->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });

    for (QLineEdit *hidden : {m_p.akun, m_p.pejabat, m_p.pejabatPangkat})
        if (hidden) {
            hidden->setReadOnly(true);
            hidden->hide();
        }
    // With an empty default this block is skipped, so the field gets no length limit, digit filter
    // or exit handler here.
    if (m_p.tinggi && !m_setup.footerDefault.isEmpty()) {
        m_p.tinggi->setMaxLength(3);
        m_p.tinggi->setText(m_setup.footerDefault);
        AllowOnly(m_p.tinggi, kDigits);
        plat::connectGuarded(m_p.tinggi, &QLineEdit::editingFinished, this, &TTranscriptPrintWindow::edtTinggiExit);
    }
    m_p.cetak->setEnabled(false);
    plat::connectGuarded(m_p.cetak, &QAbstractButton::clicked, this, &TTranscriptPrintWindow::btnCetakClick);
    // activated comes only from a choice by the user; an index set in code does not read the
    // signatory again.
    if (auto *jurusan = findChild<QComboBox *>(QStringLiteral("cmbJurusan")))
        plat::connectGuarded(jurusan, &QComboBox::activated, this, &TTranscriptPrintWindow::cmbJurusanClick);
}

void TTranscriptPrintWindow::FormCreate()
{
    // Replaces any height typed since BindPrint with the default.
    if (m_p.tinggi && !m_setup.footerDefault.isEmpty())
        m_p.tinggi->setText(m_setup.footerDefault);
    TTranscriptStudentWindow::FormCreate();
}

QString TTranscriptPrintWindow::StudentSource() const
{
    // As an inner join this finds no student whose programme has no row in v_progdi. Both sides
    // carry f_progdi_id, so that column must be qualified wherever it is used.
    return QStringLiteral("tbl_mahasiswa join v_progdi on tbl_mahasiswa.f_progdi_id = v_progdi.f_progdi_id");
}

void TTranscriptPrintWindow::ClearStudent()
{
    TTranscriptStudentWindow::ClearStudent();
    m_mayPrint = false;
    // The null checks matter because Bind already connects number changes to this reset, before
    // BindPrint has filled m_p.
    if (m_p.cetak)
        m_p.cetak->setEnabled(false);
    if (m_p.akun)
        m_p.akun->clear();
}

void TTranscriptPrintWindow::cmbJurusanClick()
{
    // Only pejabat is tested, while LoadSignatories writes both holders, so a window binds both or
    // neither.
    if (m_p.pejabat)
        LoadSignatories();
}

void TTranscriptPrintWindow::LoadSignatories()
{
    const DocumentSignatory who = ReadDocumentSignatory(ProgdiId());
    m_p.pejabatPangkat->setText(who.post);
    m_p.pejabat->setText(who.name);
}

TranscriptGateInput TTranscriptPrintWindow::GateInput(const plat::Query &q) const
{
    using namespace transcriptprint;
    TranscriptGateInput in;
    in.bill = wholeOrZero(q, QStringLiteral("tagihan_spp"));
    in.paid = wholeOrZero(q, QStringLiteral("bayar_spp"));
    // The alias f_saldoakhir wins over the plain function column when the row has both. With
    // neither, the balance is 0 and the balance gate does not refuse.
    in.balance = q.fieldIndex(QStringLiteral("f_saldoakhir")) >= 0 ? wholeOrZero(q, QStringLiteral("f_saldoakhir"))
                                                                   : wholeOrZero(q, QStringLiteral("fn_saldoakhir"));
    in.account = fieldOrEmpty(q, QStringLiteral("fn_statusakunmahasiswa"));
    return in;
}

void TTranscriptPrintWindow::StudentFound(const plat::Query &q)
{
    const TranscriptGateInput in = GateInput(q);
    if (m_p.akun)
        m_p.akun->setText(in.account);
    const TranscriptGateResult result = EvaluateTranscriptGates(in, m_setup.gates);
    for (const QString &message : result.messages)
        ShowMessageBox(message, 0);
    // The verdict is stored and the button set before GatesApplied, so an override there can rely
    // on MayPrint() and has the last word on the controls.
    m_mayPrint = result.mayPrint;
    m_p.cetak->setEnabled(result.mayPrint);
    GatesApplied(in, result);
}

bool TTranscriptPrintWindow::GridCanEditCell(int, int) const { return false; }

void TTranscriptPrintWindow::ResetGrid()
{
    plat::StringGrid *g = m_p.grid;
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    g->initList(m_setup.titles);
    g->setFixedCols(1);
    g->setRowHeight(0, 30);
    g->setDefaultRowHeight(25);
    g->autoSizeColumns(10);
    for (int col : m_setup.hiddenColumns)
        g->setColWidth(col, 0);
}

void TTranscriptPrintWindow::FillGrid(const plat::RowSource &rows, const std::vector<plat::GridField> &fields)
{
    plat::StringGrid *g = m_p.grid;
    plat::GridUpdate update(g);
    g->loadRows(rows, fields);
    g->numberRows();
    g->autoSizeColumns(10);
    // Widths of 0 are set again after autoSizeColumns, which would otherwise give the id columns a
    // visible width.
    for (int col : m_setup.hiddenColumns)
        g->setColWidth(col, 0);
}

void TTranscriptPrintWindow::edtTinggiExit()
{
    if (!m_p.tinggi || m_setup.footerDefault.isEmpty())
        return;
    m_p.tinggi->setText(TranscriptFooterText(m_p.tinggi->text(), m_setup.footerDefault));
}

// An empty or non-numeric field also gives 0, since toInt answers 0 when it fails.
int TTranscriptPrintWindow::FooterPixels() const { return m_p.tinggi ? m_p.tinggi->text().trimmed().toInt() : 0; }

void TTranscriptPrintWindow::btnCetakClick()
{
    SaveSnapshot();
    PrintReport();
}

void TTranscriptPrintWindow::SaveSnapshotRows(const QString &cdsFile, const QString &sql, SqlParams params)
{
    // The name is kept in the global because OpenTemplate later builds the path of the file to
    // load from it.
    gCdsFile = cdsFile;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The query and the dataset are closed before the new statement is set, so no rows of an
    // earlier print are still open when the snapshot is saved.
    q->close();
    DM->ZRs->close();
    q->setSql(sql);
    for (const auto &[name, value] : params)
        q->param(name).setValue(value);
    DM->SaveSnapshot(gCdsFile);
}

void TTranscriptPrintWindow::OpenTemplate(const QString &reportFile)
{
    gReportFile = reportFile;
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // Variables of the previous print are dropped here, so SetVariable has to be called after
    // OpenTemplate; values set earlier would be lost.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
}

void TTranscriptPrintWindow::SetFooterHeight(int pixels)
{
    // The band belongs to the loaded template, so this too comes after OpenTemplate.
    frReport1->setBandHeight(QStringLiteral("PageFooter1"), plat::Report::pixelsToMm(pixels));
}

void TTranscriptPrintWindow::SetVariable(const QString &name, const QVariant &value) { frReport1->setVariable(name, value); }

void TTranscriptPrintWindow::ShowReport()
{
    // Preparing builds the pages from the dataset, variables and band height as they are now, so
    // all of them must be set before this call.
    frReport1->prepare();
    frReport1->showPreviewWindow({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint
                                             | plat::PreviewExit | plat::PreviewPageSetup,
                                  .zoom = plat::ReportZoom::WholePage});
}

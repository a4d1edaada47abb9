#pragma once
// The base of the transcript print windows (cumulative result sheet, provisional, graduate,
// English and bilingual transcripts): the student header without "&Browse" and help, a banded
// read-only list, the gates that decide at every load whether the student may be printed,
// the signatory holders, the footer-height field and the road from a snapshot file to a modal
// report preview.
//
// A print window:
//   - lays out its own Designer form and calls Bind (header) and BindPrint (the controls
//     below, its gates, list columns and footer default) in its constructor;
//   - names the columns the gates read in its student statement: `fn_saldoakhir(...)` (or
//     `... as f_saldoakhir`), `fn_statusakunmahasiswa(f_npm)`, and for the half-paid gate
//     `tagihan_spp` and `bayar_spp`;
//   - implements LoadGrid (usually: ResetGrid, stop without a student, the statement, FillGrid),
//     SaveSnapshot (SaveSnapshotRows) and PrintReport (OpenTemplate, SetFooterHeight,
//     SetVariable ..., ShowReport);
//   - where it needs more: overrides LoadLists (LoadGrid, then a GPA refresh), StudentFound
//     (fill a hidden information grid from the row, then the base's StudentFound, which runs
//     the gates), GatesApplied (enable controls of its own), AddStudentParams (period
//     parameters of its columns), ClearStudent (empty its own controls, then the base's).
// Its student statement reads from tbl_mahasiswa joined with v_progdi, so programme, faculty
// and level names come with the student (qualify tbl_mahasiswa.f_progdi_id in its columns).

#include "core/helpers.h"
#include "platform/stringgrid.h"
#include "transcripts/printgates.h"
#include "transcripts/transcriptheader.h"

#include <QList>

#include <vector>

class QAbstractButton;
class QDateTime;
class QLineEdit;
namespace plat {
class ClientDataset;
class Report;
class RowSource;
}

// List cells the prints share: the course code behind a blank, and a time as "DD/MM/YYYY HH:mm"
// ('' when there is none).
plat::GridField TranscriptCodeField(int col, const QString &field);
plat::GridField TranscriptDateTimeField(int col, const QString &field);
// A date the way the prints write it, "DD MMMM YYYY " (Indonesian month names, trailing blank).
QString TranscriptPrintDate(const QDateTime &dt);

class TTranscriptPrintWindow : public TTranscriptStudentWindow {
    Q_OBJECT
public:
    ~TTranscriptPrintWindow() override;

    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    void FormCreate() override;
    // The header reset, and printing off until a load passes the gates; the account holder
    // is emptied.
    void ClearStudent() override;
    // Programme chosen: the signatory is read again where the window holds one.
    virtual void cmbJurusanClick();
    // SaveSnapshot, then PrintReport.
    virtual void btnCetakClick();
    // Leaving the footer field empty puts its default back.
    void edtTinggiExit();
    // The list is read-only and not sorted by its titles.
    bool GridCanEditCell(int col, int row) const;

    // Empties the list and sets its titles, widths and hidden id columns.
    void ResetGrid();
    virtual void LoadGrid() = 0;
    virtual void SaveSnapshot() = 0;
    virtual void PrintReport() = 0;

    // The document 'KPU' signatory of the chosen programme into the hidden holders.
    void LoadSignatories();

    // What the gates decided at the last load (printing allowed before any load is false).
    bool MayPrint() const { return m_mayPrint; }
    // The footer height typed, in screen pixels (0 without a footer field).
    int FooterPixels() const;

protected:
    struct PrintControls {
        plat::StringGrid *grid = nullptr;
        QAbstractButton *cetak = nullptr;
        QLineEdit *tinggi = nullptr;          // edtTinggi, with the setup's default (may be null)
        QLineEdit *akun = nullptr;            // txtAkun, on windows with the banned gate
        QLineEdit *pejabat = nullptr;         // edtPejabat and edtPejabatPangkat, where the
        QLineEdit *pejabatPangkat = nullptr;  // window reads the signatory itself
    };
    struct PrintSetup {
        TranscriptPrintGates gates;
        QStringList titles;        // the list's column titles, "NO" first
        QList<int> hiddenColumns;  // id columns
        QList<int> leftColumns;    // code and names; every other cell is centred
        // The footer field's default ("300", "250"); empty leaves the field to the window
        // (a read-only field of its own with an up-down control).
        QString footerDefault;
    };

    explicit TTranscriptPrintWindow(QWidget *parent = nullptr);
    // After Bind: the print controls, the gates and the list. Limits the NIM to 10
    // characters and connects the programme choice, "Cetak" and the footer field.
    void BindPrint(const PrintControls &controls, const PrintSetup &setup);
    const PrintControls &printControls() const { return m_p; }

    // The student statement reads the student with his programme row (v_progdi).
    QString StudentSource() const override;
    // The gates, after the information values: the account text into txtAkun, the refusals
    // shown in order, "Cetak" enabled when they pass; then GatesApplied.
    void StudentFound(const plat::Query &q) override;
    // What the gates read from the student row; by default the columns named above.
    virtual TranscriptGateInput GateInput(const plat::Query &q) const;
    // After the gates: a window enables its other student-bound controls here.
    virtual void GatesApplied(const TranscriptGateInput &in, const TranscriptGateResult &result)
    {
        Q_UNUSED(in);
        Q_UNUSED(result);
    }

    void LoadLists() override { LoadGrid(); }
    void ResetLists() override { ResetGrid(); }

    // Fills the list from rows (the number column and hidden columns are set here).
    void FillGrid(const plat::RowSource &rows, const std::vector<plat::GridField> &fields);

    // The print road. SaveSnapshotRows sets gCdsFile, runs the statement on the data module's
    // query and saves its rows as the snapshot file.
    void SaveSnapshotRows(const QString &cdsFile, const QString &sql, SqlParams params = {});
    // Sets gReportFile, loads RsReport from the snapshot just saved and the template into
    // frReport1, with no variables set. RsReport->rowCount() is then the snapshot's rows (a
    // footer computed from them).
    void OpenTemplate(const QString &reportFile);
    // Height of the template's band PageFooter1 in screen pixels (a template without that
    // band is an error).
    void SetFooterHeight(int pixels);
    void SetVariable(const QString &name, const QVariant &value);
    // Prepares the report and shows it in the modal preview window (one page per screen;
    // zoom, save, print, exit and page setup).
    void ShowReport();

private:
    PrintControls m_p;
    PrintSetup m_setup;
    bool m_mayPrint = false;
};

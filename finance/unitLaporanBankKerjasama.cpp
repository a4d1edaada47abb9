/*
 * Lists the payments received through one bank over a range of dates, split by revenue code, and
 * prints or exports them. Browse has a server function prepare rows under the user's key, saves
 * the view's result as a snapshot file and turns that into lines for the tree's model. Printing
 * runs a second server function on the same key and builds its statement from the column names
 * stored for that user; the export reads a view of its own. Both therefore depend on a finished
 * load, and the Cetak button stays disabled until there is one.
 */
#include "finance/unitLaporanBankKerjasama.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/reportwindow.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/fileopener.h"
#include "finance/snapshotworkbook.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/gridexport.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTreeView>

TfrmLaporanBankKerjasama *frmLaporanBankKerjasama = nullptr;

namespace bankreport {
const QString kCaption = QStringLiteral("Laporan Penerimaan Bank");
const QString kAllCohorts = QStringLiteral("Semua Angkatan");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
constexpr int kPrintColumns = 15;
constexpr int kLineTexts = 50;

QString DateText(const QDate &d) { return d.toString(kDateFormat); }

// An amount as whole rupiah with "," separators; none reads 0.
QString Amount(const QString &text)
{
    return FormatThousands(text.isEmpty() ? QStringLiteral("0") : text);
}
} // namespace bankreport

// The order matters: Browse writes the amounts into each line in this order, after the five
// descriptive texts. With 42 codes and the total a line uses 48 of its 50 texts, so more than two
// further codes would need a larger kLineTexts.
const QStringList &BankRevenueCodes()
{
    static const QStringList codes{
        "7101",   "7102",   "7103",   "7104",   "7105",   "7106.1", "7108",   "7108.1",  "7108.2", "7109",   "7109.1",
        "7109.2", "7109.3", "7110.1", "7110.2", "7112",   "7113",   "7114",   "7115",    "7115.1", "7115.2", "7115.3",
        "7116",   "7116.1", "7116.5", "7117",   "7118",   "7118.1", "7118.12", "7118.2", "7118.6", "7119",   "7120",
        "7120.2", "7120.5", "7121",   "7121.1", "7121.2", "7121.3", "7121.4", "7203",   "7199"};
    return codes;
}

// Builds the variable part of the print statement's select list. A row with field f_7101 and name
// f_data_1 becomes "f_7101" as f_data_1. The result is never empty, so the caller can put it
// straight after a comma.
QString BankPrintColumnList(const QList<BankPrintField> &rows)
{
    // Accepts f_data_1 to f_data_42, one for each revenue code; f_data_0, f_data_07 and f_data_43
    // are refused.
    static const QRegularExpression dataName(QStringLiteral("^f_data_([1-9]|[1-3][0-9]|4[0-2])$"));
    QSet<QString> fields;
    // The allowed fields come from the same code list as the screen, so a new code has to be added
    // there before it can be printed.
    for (const QString &code : BankRevenueCodes())
        fields.insert(QStringLiteral("f_") + code);
    QStringList columns;
    QSet<QString> named;
    for (const BankPrintField &row : rows) {
        // The stored rows name columns of the print statement: only known names go into it.
        if (!fields.contains(row.field) || !dataName.match(row.name).hasMatch())
            throw plat::Error(QStringLiteral("Kolom laporan tidak dikenal: \"%1\" sebagai \"%2\".\n"
                                             "Laporan tidak dapat dicetak.")
                                  .arg(row.field, row.name));
        // The quotes are needed because names such as f_7106.1 contain a dot, which SQL would
        // otherwise read as a separator.
        columns << QLatin1Char('"') + row.field + QStringLiteral("\" as ") + row.name;
        named.insert(row.name);
    }
    // The report gets f_data_1 to f_data_15 whatever the user's rows name. If they name only the
    // first three, f_data_4 to f_data_15 are selected as 0.
    for (int k = 1; k <= bankreport::kPrintColumns; ++k) {
        const QString name = QStringLiteral("f_data_") + QString::number(k);
        if (!named.contains(name))
            columns << QStringLiteral(" 0 as ") + name;
    }
    return columns.join(QLatin1Char(','));
}

// Makes one title for each print column by cutting the leading "f_": f_7106.1 becomes 7106.1, and
// places past the last row stay empty. Titles go by the position of the row while amounts go by
// its name, so the rows must arrive in the order f_data_1, f_data_2 and so on.
QStringList BankPrintTitles(const QList<BankPrintField> &rows)
{
    QStringList titles;
    for (int k = 0; k < bankreport::kPrintColumns; ++k)
        titles << (k < rows.size() ? rows.at(k).field.mid(2) : QString());
    return titles;
}

// ---- the tree's model

void BankReportModel::reset(const QStringList &headers, std::vector<BankReportLine> lines)
{
    // Headers and lines change together between the begin and end calls, so the view drops its old
    // indexes and never sees new headers over old lines.
    beginResetModel();
    m_headers = headers;
    m_lines = std::move(lines);
    endResetModel();
}

int BankReportModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a line, and lines have no children; this keeps the tree a flat list.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int BankReportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant BankReportModel::data(const QModelIndex &index, int role) const
{
    // The headers come from the view and may outnumber the texts of a line. Columns from 50 on
    // show nothing, where at() would throw.
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= bankreport::kLineTexts)
        return {};
    return m_lines.at(size_t(index.row())).at(size_t(index.column()));
}

QVariant BankReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_headers.size())
        return {};
    return m_headers.at(section);
}

// ---- the window

TfrmLaporanBankKerjasama::TfrmLaporanBankKerjasama(QWidget *parent)
    : QWidget(parent), m_instance(frmLaporanBankKerjasama, this)
{
    setObjectName(QStringLiteral("frmLaporanBankKerjasama"));
    setWindowTitle(bankreport::kCaption + QLatin1Char(' '));
    // Closing the window deletes it together with its children, including the model, the report
    // and the dataset, so no pointer to them may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    QHBoxLayout *row = nullptr;
    Panel1 = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    cmbBank = MakePanelColumnList(QStringLiteral("cmbBank"), 250, front);
    row->addWidget(MakePanelLabel(QStringLiteral("Bank"), front));
    row->addWidget(cmbBank);
    const auto picker = [front](const char *name) {
        auto *edit = new QDateEdit(QDate::currentDate(), front);
        edit->setObjectName(QLatin1String(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(bankreport::kDateFormat);
        return edit;
    };
    edtTanggal1 = picker("edtTanggal1");
    edtTanggal2 = picker("edtTanggal2");
    row->addWidget(MakePanelLabel(QStringLiteral("Filter"), front));
    row->addWidget(edtTanggal1);
    row->addWidget(MakePanelLabel(QStringLiteral("s/d"), front));
    row->addWidget(edtTanggal2);
    cmbAngkatan = MakePanelList(QStringLiteral("cmbAngkatan"), front);
    row->addWidget(MakePanelLabel(QStringLiteral("Angkatan"), front));
    row->addWidget(cmbAngkatan);
    row->addStretch(1);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnBrowse->setDefault(true);
    btnBrowse->setAutoDefault(true);
    btnCetak = MakePanelButton(QStringLiteral("btnCetak"), QStringLiteral("Cetak"), front);
    // Stays disabled until Browse has finished a load, because printing and export read the rows
    // that the load prepared.
    btnCetak->setEnabled(false);
    BitBtn2 = MakePanelButton(QStringLiteral("BitBtn2"), QStringLiteral("&Keluar"), front);
    row->addWidget(btnBrowse);
    row->addWidget(btnCetak);
    row->addWidget(BitBtn2);

    VST5 = new QTreeView(this);
    VST5->setObjectName(QStringLiteral("VST5"));
    VST5->setRootIsDecorated(false);
    VST5->setUniformRowHeights(true);
    VST5->setSelectionBehavior(QAbstractItemView::SelectRows);
    VST5->setAllColumnsShowFocus(true);
    // The last column keeps the width Browse gives it instead of growing to the window's edge.
    VST5->header()->setStretchLastSection(false);
    model = new BankReportModel(this);
    VST5->setModel(model);
    StackPanelOverList(this, Panel1, VST5);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PrintPreview1 = PopupMenu1->addAction(QStringLiteral("Print Preview"));
    ExportKeExcel1 = PopupMenu1->addAction(QStringLiteral("Export Ke Excel"));
    frReport1 = new plat::Report(this);
    cdsRs = new plat::ClientDataset(this);

    // Only the first date is watched; leaving it sets the second one.
    edtTanggal1->installEventFilter(this);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmLaporanBankKerjasama::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmLaporanBankKerjasama::btnCetakClick);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    plat::connectGuarded(PrintPreview1, &QAction::triggered, this, &TfrmLaporanBankKerjasama::PrintPreview1Click);
    plat::connectGuarded(ExportKeExcel1, &QAction::triggered, this, &TfrmLaporanBankKerjasama::ExportKeExcel1Click);
}

TfrmLaporanBankKerjasama::~TfrmLaporanBankKerjasama() = default;

// Fills the choices after construction. Both dates start at today, so an unchanged form reports a
// single day.
void TfrmLaporanBankKerjasama::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillColumnCombo3(cmbBank, QStringLiteral("SELECT f_rekeningbank_id, f_kodebank, f_namabank FROM tbl_rekeningbank "
                                             "where  f_kelompok in (1,2,3,5) order by f_kodebank, f_rekeningbank_id"));
    // The name is shown, while column 0, the id, goes to the server function and column 1, the
    // code, to the printed heading.
    cmbBank->setDisplayColumn(2);
    cmbBank->setCurrentIndex(cmbBank->count() > 0 ? 0 : -1);
    // This entry must stay first, because Browse reads index 0 as no cohort filter.
    cmbAngkatan->addItem(bankreport::kAllCohorts);
    FillYearCombo(cmbAngkatan);
    edtTanggal1->setDate(QDate::currentDate());
    edtTanggal2->setDate(QDate::currentDate());
}

bool TfrmLaporanBankKerjasama::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtTanggal1 && event->type() == QEvent::FocusOut)
        edtTanggal1Exit();
    return QWidget::eventFilter(watched, event);
}

void TfrmLaporanBankKerjasama::edtTanggal1Exit()
{
    // The end date follows the start date each time the first field loses focus, even if it was
    // not changed. A range therefore has to be entered from left to right: the end date is set
    // last.
    edtTanggal2->setDate(edtTanggal1->date());
}

// Every statement that reads or prepares report rows is bound to this key, so two windows under
// one account work on the same rows.
QString TfrmLaporanBankKerjasama::UserKey() const
{
    // The login's own account id: every account keeps its own staging rows.
    return QString::number(gPasswordId);
}

void TfrmLaporanBankKerjasama::btnBrowseClick()
{
    using namespace bankreport;
    // "&Browse" comes back however the load ends; "Cetak" only after a load.
    RunWithButtonDisabled(btnBrowse, [this] {
        // The old list is cleared and Cetak disabled before the server is asked, so a failed load
        // leaves neither old lines on screen nor a way to print them.
        model->reset({}, {});
        btnCetak->setEnabled(false);
        QApplication::processEvents();
        // The first entry, or no selection, sends the number 0 for all cohorts; otherwise the year
        // goes as the text shown.
        const QVariant cohort = cmbAngkatan->currentIndex() <= 0 ? QVariant(0) : QVariant(cmbAngkatan->currentText());
        // This call has to come before the view is read, since it prepares the rows that the view
        // returns for this user.
        CallServerFunction(QStringLiteral("select fn_laporan_penerimaan_per_bank_2016(:bank_id,:tglmulai, :tglselesai, "
                                          ":userid, :thnanggaran, :angkatan)"),
                           {{QStringLiteral("bank_id"), cmbBank->columnText(0)},
                            {QStringLiteral("tglmulai"), DateText(edtTanggal1->date())},
                            {QStringLiteral("tglselesai"), DateText(edtTanggal2->date())},
                            {QStringLiteral("userid"), UserKey()},
                            {QStringLiteral("thnanggaran"), QStringLiteral("0")},
                            {QStringLiteral("angkatan"), cohort}});
        setWindowTitle(QStringLiteral("Process...."));
        QApplication::processEvents();
        plat::ClientDataset rows;
        {
            // The guard's block ends once the snapshot is written; from there on the lines are
            // built from the file, not from the open query.
            ClosingQuery closing{DM->ZQueryRs};
            DM->ZQueryRs->close();
            DM->ZQueryRs->setSql(QStringLiteral(" select *    from v_laporanpenerimaanbank where userid = :userid order by id"));
            DM->ZQueryRs->param(QStringLiteral("userid")).setValue(UserKey());
            gCdsFile = QStringLiteral("rptPenerimaanBank.cds");
            DM->SaveSnapshot(gCdsFile);
        }
        plat::WaitCursor busy;
        setWindowTitle(QStringLiteral("Loading...."));
        QApplication::processEvents();
        rows.loadFromFile(gCdsDir + gCdsFile);
        QStringList headers;
        // Titles follow the view's column order, while the texts below go to fixed places. They
        // line up only if the view starts with the five descriptive columns, then the codes in
        // list order, then the total.
        for (int c = 0; c < rows.fieldCount(); ++c)
            headers << rows.fieldName(c);
        const QStringList &codes = BankRevenueCodes();
        std::vector<BankReportLine> lines;
        lines.reserve(size_t(rows.rowCount()));
        for (rows.first(); !rows.eof(); rows.next()) {
            BankReportLine line;
            // k runs on through both loops: 0 to 4 are the descriptive texts, 5 to 46 the amounts
            // from 7101 to 7199, and 47 the total.
            int k = 0;
            for (const char *name : {"tanggal", "fakultas", "jurusan", "nama", "nim"})
                line[size_t(k++)] = rows.field(QLatin1String(name)).asString();
            for (const QString &code : codes)
                line[size_t(k++)] = Amount(rows.field(code).asString());
            line[size_t(k)] = Amount(rows.field(QStringLiteral("total")).asString());
            lines.push_back(std::move(line));
        }
        model->reset(headers, std::move(lines));
        // Each column as wide as its title, the indent and a margin.
        const QFontMetrics metrics(VST5->header()->font());
        // Widths are set after the reset, because the header has no columns to size before the
        // model has its titles.
        for (int c = 0; c < headers.size(); ++c)
            VST5->setColumnWidth(c, metrics.horizontalAdvance(headers.at(c)) + VST5->indentation() + 20);
        QApplication::processEvents();
        setWindowTitle(kCaption);
        // Reached only when nothing above has thrown, so the button stays disabled after a failed
        // load.
        btnCetak->setEnabled(true);
    });
}

void TfrmLaporanBankKerjasama::btnCetakClick()
{
    // Opens the choice between preview and export at the mouse pointer; popup returns at once and
    // the chosen action runs its own handler.
    PopupMenu1->popup(QCursor::pos());
}

// Prepares the data behind the printed report and returns the column rows, which the caller needs
// again for the titles. The server function must run first, as it is what readies the rows read
// after it for this user.
QList<BankPrintField> TfrmLaporanBankKerjasama::BuildPrintSnapshot()
{
    TDM::Hold hold;
    CallServerFunction(QStringLiteral("select fn_laporan_penerimaan_per_bank_2016_final(:userid)"),
                       {{QStringLiteral("userid"), UserKey()}});
    QList<BankPrintField> rows;
    {
        plat::Query *q = DM->ZQueryRs;
        // The inner block lets go of the shared query before the snapshot for the report is made.
        ClosingQuery closing{q};
        OpenQuery(q, QStringLiteral("select  f_field, f_fieldname from rpt_laporanpenerimaanbank_final_field "
                                    "where f_userid= :userid order by id"),
                  {{QStringLiteral("userid"), UserKey()}});
        for (; !q->eof(); q->next())
            rows.append({q->field(QStringLiteral("f_field")).asString(), q->field(QStringLiteral("f_fieldname")).asString()});
    }
    const QString columns = BankPrintColumnList(rows);  // refuses unknown rows before the statement
    // Column names cannot be bound as parameters, so the checked list is joined into the text
    // while the user key stays bound. The condition on f_namaprogdi leaves out the TOTAL rows, and
    // by the rules of SQL also rows where it is null.
    PrepareSnapshotReport(frReport1, cdsRs, QStringLiteral("rptPenerimaanBank1.frf"),
                          QStringLiteral("rptPenerimaanBankFinal.cds"),
                          QStringLiteral("SELECT  f_namafakultas, f_tgllunas,  f_namaprogdi as jurusan, f_nama, f_nim, "
                                         "f_jumlahtotal, ")
                              + columns
                              + QStringLiteral(" FROM rpt_laporanpenerimaanbank  where f_userid = :userid and "
                                               "f_namaprogdi <> 'TOTAL' order by id"),
                          {{QStringLiteral("userid"), UserKey()}});
    return rows;
}

void TfrmLaporanBankKerjasama::PrintPreview1Click()
{
    using namespace bankreport;
    // Comes first because it loads the report and its data; the variables are set on the report
    // after that.
    const QList<BankPrintField> rows = BuildPrintSnapshot();
    const QStringList titles = BankPrintTitles(rows);
    // Report variables count from 1: titles 0 to 14 become f1 to f15. Unused ones are set to empty
    // text, so no title from an earlier preview remains.
    for (int k = 0; k < titles.size(); ++k)
        frReport1->setVariable(QStringLiteral("f") + QString::number(k + 1), titles.at(k));
    // FormatDateTime takes a date with a time; the null QTime becomes midnight, which the mask
    // does not show.
    const auto dated = [](const QDate &d) { return fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY "), QDateTime(d, QTime())); };
    frReport1->setVariable(QStringLiteral("tanggal"), dated(edtTanggal1->date()) + QStringLiteral(" s/d ")
                                                          + dated(edtTanggal2->date()));
    frReport1->setVariable(QStringLiteral("cetak"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "),
                                                                        QDateTime(QDate::currentDate(), QTime())));
    frReport1->setVariable(QStringLiteral("kode"), cmbBank->columnText(1));
    frReport1->setVariable(QStringLiteral("bank"), cmbBank->columnText(2));
    // Looks up the name of whoever holds a post. If several employees share it, the lowest
    // f_pegawai_id wins, so the same name is printed each time.
    const auto holder = [](int post) {
        QString name;
        QueryScalar(QStringLiteral("select fn_namapegawai(f_pegawai_id) from tbl_pegawai where f_jabatan_id = :jabatan "
                                   "order by f_pegawai_id limit 1"),
                    name, {{QStringLiteral("jabatan"), post}});
        return name;
    };
    frReport1->setVariable(QStringLiteral("wasgar"), holder(21));
    frReport1->setVariable(QStringLiteral("rengarku"), holder(25));
    frReport1->setVariable(QStringLiteral("username"), gUserFullName);
    frReport1->showPreviewWindow();
}

// Writes the rows of the last load to a workbook and opens it. The data comes from a separate
// view, not from the lines on screen, but under the same user key.
void TfrmLaporanBankKerjasama::ExportKeExcel1Click()
{
    plat::WaitCursor busy;
    {
        ClosingQuery closing{DM->ZQueryRs};
        DM->ZQueryRs->close();
        DM->ZQueryRs->setSql(QStringLiteral(" select *    from v_laporanpenerimaanbank_excell where userid = :userid order by id"));
        DM->ZQueryRs->param(QStringLiteral("userid")).setValue(UserKey());
        gCdsFile = QStringLiteral("rptPenerimaanBank2.cds");
        DM->SaveSnapshot(gCdsFile);
    }
    // The report uses this dataset too, so what it held is closed before the export's snapshot is
    // loaded.
    cdsRs->close();
    cdsRs->loadFromFile(gCdsDir + gCdsFile);
    // Dates are written without slashes, which neither a file name nor a sheet name may contain. 1
    // to 31 March 2024 gives LapBank01032024SD31032024, whose 25 characters fit Excel's limit of
    // 31 for a sheet name.
    const QString sheet = QStringLiteral("LapBank") + edtTanggal1->date().toString(QStringLiteral("ddMMyyyy"))
                          + QStringLiteral("SD") + edtTanggal2->date().toString(QStringLiteral("ddMMyyyy"));
    // The name depends only on the dates, so exporting the same range again for another bank or
    // cohort uses the same file.
    m_lastWorkbook = gCdsDir + sheet + QStringLiteral(".xlsx");
    plat::writeXlsx(m_lastWorkbook, SnapshotSheetWithSums(*cdsRs), sheet);
    OpenOrTellWhere(m_lastWorkbook);
}

#pragma once
// "Laporan Penerimaan Bank ": what one partner bank account received from students in a range
// of payment dates, one line per payment split over the revenue codes. The server stages the
// rows per login account; the window shows them in a tree whose columns are the result's
// fields, prints them with up to 15 server-chosen amount columns and exports a workbook.

#include "core/forminstance.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTreeView;
namespace plat {
class ClientDataset;
class ColumnComboBox;
class Report;
} // namespace plat

// The 42 revenue codes in the report's column order.
const QStringList &BankRevenueCodes();

// A stored print column: `field` a column of the print rows, `name` the alias the template reads.
struct BankPrintField {
    QString field;
    QString name;
};
// The print's amount column list: each row "field" as name, only when the field is "f_" + one
// of the revenue codes and the name f_data_1 .. f_data_42; then " 0 as f_data_k" for every k
// up to 15 no row names. Any other row refuses the print (plat::Error) before a statement runs.
QString BankPrintColumnList(const QList<BankPrintField> &rows);
// The print's column titles f1 .. f15: the first 15 rows' fields without "f_", the rest empty.
QStringList BankPrintTitles(const QList<BankPrintField> &rows);

// A report line: 50 texts (date, faculty, programme, name, NIM, the 42 codes, total, two empty).
using BankReportLine = std::array<QString, 50>;

// The tree's rows: column k shows text k of a line (none beyond the fiftieth); headers are
// the result's field names.
class BankReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void reset(const QStringList &headers, std::vector<BankReportLine> lines);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const BankReportLine &line(int row) const { return m_lines.at(size_t(row)); }

private:
    QStringList m_headers;
    std::vector<BankReportLine> m_lines;
};

class TfrmLaporanBankKerjasama : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLaporanBankKerjasama(QWidget *parent = nullptr);
    ~TfrmLaporanBankKerjasama() override;

    QFrame *Panel1;
    QLabel *Image1;
    plat::ColumnComboBox *cmbBank;
    QDateEdit *edtTanggal1;
    QDateEdit *edtTanggal2;
    QComboBox *cmbAngkatan;
    QPushButton *btnBrowse;
    QPushButton *btnCetak;
    QPushButton *BitBtn2;
    QTreeView *VST5;
    BankReportModel *model;
    QMenu *PopupMenu1;
    QAction *PrintPreview1;
    QAction *ExportKeExcel1;
    plat::Report *frReport1;
    plat::ClientDataset *cdsRs;

    void FormCreate();
    void btnBrowseClick();
    void edtTanggal1Exit();
    void btnCetakClick();
    void PrintPreview1Click();
    void ExportKeExcel1Click();
    // The print rows of the last load as the print snapshot, and the stored column rows.
    QList<BankPrintField> BuildPrintSnapshot();
    QString lastWorkbook() const { return m_lastWorkbook; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString UserKey() const;
    QString m_lastWorkbook;
    FormInstance<TfrmLaporanBankKerjasama> m_instance;
};

extern TfrmLaporanBankKerjasama *frmLaporanBankKerjasama;

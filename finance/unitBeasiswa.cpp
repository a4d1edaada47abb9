/*
 * Lists scholarship funds by one of two filters, the donor or the academic year with its semester,
 * and opens TfrmBeasiswa1 as the edit dialog. cmbFilter holds the mode: cmbFilterClick, ListSql,
 * BindListParams and LoadGrid all ask ByDonor, which keeps the visible choices, the WHERE clause
 * and the bound parameters in step. Changing the mode only resets the grid; picking a value or
 * pressing the browse button loads it.
 */
#include "finance/unitBeasiswa.h"

#include "core/fillers.h"
#include "finance/scholarshipgrids.h"
#include "core/shell.h"
#include "finance/unitBeasiswa1.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QComboBox>

TfrmBeasiswa *frmBeasiswa = nullptr;

namespace beasiswa_browse {
// Kept without a WHERE clause, because ListSql appends exactly one of the two conditions below.
// Each condition brings its own leading space and sort order.
const QString kList = QStringLiteral("SELECT * FROM v_beasiswa ");
const QString kByDonor =
    QStringLiteral(" WHERE f_donorbeasiswa_id = :donorbeasiswa_id  ORDER BY f_namadonor, f_thakad, f_semester ");
const QString kByPeriod =
    QStringLiteral(" WHERE f_thakad = :thakad and f_semester =:semester  ORDER BY f_namadonor, f_thakad, f_semester ");
const QString kDelete = QStringLiteral("delete from tbl_beasiswa  where f_beasiswa_id= :id");
// These texts are both the items of cmbFilter and what ByDonor compares with, so use the constants
// rather than retyping the words.
const QString kDonorFilter = QStringLiteral("Donor Beasiswa");
const QString kPeriodFilter = QStringLiteral("Periode Akademik");
} // namespace beasiswa_browse

TfrmBeasiswa::TfrmBeasiswa(QWidget *parent) : TRefBrowse(parent), m_instance(frmBeasiswa, this)
{
    using namespace beasiswa_browse;
    setObjectName(QStringLiteral("frmBeasiswa"));
    setWindowTitle(QStringLiteral("Setup Beasiswa"));
    // The columns listed here start at grid column 2, after the row number and the key.
    // leftAligned {2, 3, 4} therefore means code, description and donor, and the amount is column
    // 5, which LoadGrid aligns. Inserting a column before the amount shifts both sets of numbers.
    // User, computer and date are listed by hand, with audit switched off.
    Configure({.keyTitle = QStringLiteral("id"),
               .keyField = QStringLiteral("f_beasiswa_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Kode Beasiswa"),
                            [](const plat::RowSource &src, int row) -> QString {
                                // The cell text begins with a space, so code "B01" is held as "
                                // B01"; code that reads this cell has to trim it.
                                return QLatin1Char(' ') + src.text(row, src.fieldIndex(QStringLiteral("f_kodebeasiswa")));
                            }},
                           {QStringLiteral("Deskripsi"), "f_namabeasiswa"},
                           {QStringLiteral("Donor Beasiswa"), "f_namadonor"},
                           {QStringLiteral("Jumlah Beasiswa"), ThousandsColumn(QStringLiteral("f_jumlahbeasiswa"))},
                           {QStringLiteral("Minimal IPK"), UpToTwoDecimalsColumn(QStringLiteral("f_ipkminimal"))},
                           {QStringLiteral("Thn Ajaran"), "f_thakad"},
                           {QStringLiteral("Semester"), "f_semester"},
                           {QStringLiteral("User"), "f_username"},
                           {QStringLiteral("Komputer"), "f_komputer"},
                           {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))}},
               .audit = false,
               .leftAligned = {2, 3, 4},
               .listSql = kList,
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id")});
    Grid->setBanding(true, QColor(255, 255, 0));
    Grid->setDefaultRowHeight(25);

    cmbFilter = new QComboBox;
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    cmbDonor = new plat::ColumnComboBox;
    cmbDonor->setObjectName(QStringLiteral("cmbDonor"));
    cmbDonor->setMinimumWidth(200);
    cmbThakad = new QComboBox;
    cmbThakad->setObjectName(QStringLiteral("cmbThakad"));
    cmbSemester = new QComboBox;
    cmbSemester->setObjectName(QStringLiteral("cmbSemester"));
    AddPanelWidget(PanelCaption(this, QStringLiteral("Filter")));
    for (QWidget *w : std::initializer_list<QWidget *>{cmbFilter, cmbDonor, cmbThakad, cmbSemester})
        AddPanelWidget(w);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmBeasiswa::btnBrowseClick);

    // activated fires when the user picks an item, not when code sets the index, so filling the
    // boxes in FormCreate starts no load. The donor, year and semester boxes share one handler,
    // since each simply reloads.
    plat::connectGuarded(cmbFilter, &QComboBox::activated, this, &TfrmBeasiswa::cmbFilterClick);
    plat::connectGuarded(cmbDonor, &QComboBox::activated, this, &TfrmBeasiswa::cmbDonorClick);
    plat::connectGuarded(cmbThakad, &QComboBox::activated, this, &TfrmBeasiswa::cmbDonorClick);
    plat::connectGuarded(cmbSemester, &QComboBox::activated, this, &TfrmBeasiswa::cmbDonorClick);
}

void TfrmBeasiswa::FormCreate()
{
    using namespace beasiswa_browse;
    Image1->setPixmap(Shell().headerPicture());
    FillAcademicYearCombo(cmbThakad);
    FillOddEvenCombo(cmbSemester);
    cmbThakad->hide();
    cmbSemester->hide();
    cmbFilter->addItems({kDonorFilter, kPeriodFilter});
    cmbFilter->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not emit activated. The items must already be
    // there: ByDonor reads the current text, and an empty box would count as the period filter.
    cmbFilterClick();
    FillScholarshipDonors(cmbDonor);
    ShowChosenName(cmbDonor);
    InitGrid();
}

bool TfrmBeasiswa::ByDonor() const { return cmbFilter->currentText() == beasiswa_browse::kDonorFilter; }

void TfrmBeasiswa::cmbFilterClick()
{
    const bool byDonor = ByDonor();
    cmbDonor->setVisible(byDonor);
    cmbThakad->setVisible(!byDonor);
    cmbSemester->setVisible(!byDonor);
    InitGrid();
}

void TfrmBeasiswa::LoadGrid()
{
    // An index below 0 means no donor is chosen. The grid is then reset instead of querying with
    // an empty key.
    if (ByDonor() && cmbDonor->itemIndex() < 0) {
        InitGrid();  // no donor to list
        return;
    }
    TRefBrowse::LoadGrid();
    // The alignment follows the base load, once the rows are in the grid.
    AlignAmountsRight(Grid, {5});
}

QString TfrmBeasiswa::ListSql() const
{
    using namespace beasiswa_browse;
    return kList + (ByDonor() ? kByDonor : kByPeriod);
}

// The names bound must be those of the condition ListSql chose, so both branch on ByDonor.
void TfrmBeasiswa::BindListParams(plat::Query &q)
{
    if (ByDonor()) {
        // Column 0 of the donor box holds the key, whatever column it displays.
        q.param(QStringLiteral("donorbeasiswa_id")).setValue(cmbDonor->columnText(0));
    } else {
        q.param(QStringLiteral("thakad")).setValue(cmbThakad->currentText());
        // The table counts semesters from 1 and the box from 0: the first item binds 1, the second
        // 2. TfrmBeasiswa1 converts the same way.
        q.param(QStringLiteral("semester")).setValue(cmbSemester->currentIndex() + 1);
    }
}

TRefEdit *TfrmBeasiswa::NewDialog() { return new TfrmBeasiswa1(Opening()); }

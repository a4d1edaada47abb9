/*
 * Lists the students of one programme and class list, for one intake year or for all years.
 * FormCreate fills the three filter lists and leaves the grid empty; LoadGrid checks the year,
 * then hands over to TStudentSearch, which checks the search text. ListSql picks one of three
 * conditions from the year and the search text, and BindListParams sets the parameters that
 * condition names, so the two must change together.
 */
#include "students/studentlist.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refedit.h"
#include "core/shell.h"
#include "platform/query.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// FormCreate puts this at index 0 and AllYears() goes by that position, not by the text.
const QString kAllYears = QStringLiteral("Semua Angkatan");
// A search text this short would list half the programme.
constexpr int kListShortestSearch = 3;

const QString kFrom = QStringLiteral("  FROM tbl_mahasiswa WHERE ");
// The brackets hold the OR together, as AND binds tighter: without them a NIM match would ignore
// programme and class list. An empty search binds "%" and "%%", so this condition also serves all
// years without a search text.
const QString kSearchAllYears = QStringLiteral(
    " (f_npm LIKE :npm or upper(f_nama) LIKE :nama)  and f_progdi_id = :progdi_id and f_daftarkelas_id = :daftarkelas_id ");
const QString kSearchOneYear = QStringLiteral(
    " (f_npm LIKE :npm or upper(f_nama) LIKE :nama)  and f_progdi_id = :progdi_id and f_daftarkelas_id = :daftarkelas_id "
    "and f_angkatan =:angkatan ");
// Names no :npm, so TStudentSearch::BindListParams sets no search parameters for it.
const QString kOneYear =
    QStringLiteral("  f_progdi_id = :progdi_id and f_angkatan =:angkatan and f_daftarkelas_id = :daftarkelas_id ");
const QString kListOrder = QStringLiteral(" ORDER BY f_angkatan, f_npm, f_progdi_id");
} // namespace

TStudentList::TStudentList(QWidget *parent, const QList<BrowseColumn> &columns, QList<int> leftAligned,
                           const QString &selectList)
    : TStudentSearch(parent, kListShortestSearch), m_select(selectList)
{
    Configure({.keyTitle = QStringLiteral("ID MHS"),
               .keyField = QStringLiteral("f_mahasiswa_id"),
               .columns = columns,
               .audit = false,
               .leftAligned = std::move(leftAligned),
               .deleteSql = QStringLiteral("delete from tbl_mahasiswa  where f_mahasiswa_id= :id"),
               .deleteParam = QStringLiteral("id"),
               .cellVertical = Qt::AlignVCenter});

    AddFilterWidget(HeaderCaption(QStringLiteral("Jurusan")));
    cmbJurusan = new plat::ColumnComboBox;
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(180);
    AddFilterWidget(cmbJurusan);
    AddFilterWidget(HeaderCaption(QStringLiteral("Program Perkuliahan")));
    cmbDaftarKelas = new plat::ColumnComboBox;
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(120);
    AddFilterWidget(cmbDaftarKelas);
    AddFilterWidget(HeaderCaption(QStringLiteral("Angkatan")));
    cmbAngkatan = new QComboBox;
    cmbAngkatan->setObjectName(QStringLiteral("cmbAngkatan"));
    AddFilterWidget(cmbAngkatan);
}

void TStudentList::FormCreate()
{
    FillClassComboForUser(cmbDaftarKelas);
    FillProgdiComboAll(cmbJurusan);
    cmbDaftarKelas->setDisplayColumn(1);  // its name, not its semester system
    ShowChosenName(cmbJurusan);
    FillYearCombo(cmbAngkatan);
    cmbAngkatan->insertItem(0, kAllYears);
    // The inserted item moved the years down by one, so count() - 1 is the last year; with no year
    // filled in it is 0, all years.
    cmbAngkatan->setCurrentIndex(cmbAngkatan->count() - 1);
    // Nothing is listed until "&Browse".
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();
}

bool TStudentList::AllYears() const { return cmbAngkatan->currentIndex() == 0; }

void TStudentList::LoadGrid()
{
    // Returns before the base class resets the grid, so rows listed earlier stay.
    if (cmbAngkatan->currentText().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Angkatan Belum Terdefinisi, Hubungi TEMARO Untuk Perbaikan"), 0);
        return;
    }
    TStudentSearch::LoadGrid();
}

QString TStudentList::ListSql() const
{
    // With one year chosen, an empty search gives kOneYear and "ANDI" gives kSearchOneYear.
    const QString where = AllYears() ? kSearchAllYears : edtFilterNama->text().isEmpty() ? kOneYear : kSearchOneYear;
    return QStringLiteral("SELECT ") + m_select + kFrom + where + kListOrder;
}

void TStudentList::BindListParams(plat::Query &q)
{
    TStudentSearch::BindListParams(q);
    // The all-years condition has no :angkatan, so the statement text decides whether there is a
    // year to set.
    if (q.sql().contains(QLatin1String(":angkatan")))
        q.param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
    q.param(QStringLiteral("progdi_id")).setValue(cmbJurusan->chosenKey());
    q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->chosenKey());
}

/*
 * Browses the applicants of one intake and class list on top of TRefBrowse, narrowed by name or
 * number, test date or programme. FormCreate fills the boxes and leaves the grid empty until
 * btnBrowseClick starts a load. ListSql builds the statement and BindListParams binds its values,
 * both going by the current row of cmbFilter, so a new filter has to be added to both. RowsLoaded
 * caches the photos that GridSelectCell previews, and ShowApplicant drives the same search from
 * code.
 */
#include "admissions/camarulist.h"

#include "admissions/camaruscores.h"
#include "admissions/currentintake.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/recordphoto.h"
#include "core/refedit.h"
#include "core/shell.h"
#include "platform/query.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QSplitter>

namespace {
// These are row positions in cmbFilter, so their order has to follow the items FormCreate adds.
enum Filter { ByNameOrNumber, ByTestDate, ByProgramme };

const QString kClassLists = QStringLiteral("select f_daftarkelas_id, f_namakelas from tbl_daftarkelas order by f_daftarkelas_id");
const QString kProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi,f_namaprogdi  from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");

// What a list row needs: never the password itself, only whether one is stored.
const QString kBrowseFields = QStringLiteral(
    "SELECT f_camaru_id, f_nomorformulir, f_npm, f_nama, fn_namaprogdi_jenjang(f_progdi_id) as jurusan, "
    "f_tglbeliformulir, fn_jalurmasuk(f_jalurmasuk) as jalurmasuk, fn_daftarkelas(f_daftarkelas_id) as daftarkelas, "
    "f_semestermasuk, f_username, f_komputer, f_tanggalupdate, f_hargabeli, f_tanggallunasformulir, "
    "case when coalesce(f_password, '') <> '' then 'ADA' else '' end as password, f_nomorujian, f_fotocamaru ");
// Ends in "and" while kOrder begins with one, so one filter condition has to stand between them;
// the class-list condition comes in with kOrder.
const QString kFrom = QStringLiteral(" FROM tbl_camaru WHERE f_angkatan = :angkatan and ");
const QString kByNameOrNumber = QStringLiteral(" (f_nomorformulir LIKE :noformulir or upper(f_nama) LIKE :nama) ");
const QString kByTestDate = QStringLiteral(" to_char(f_tgltest, 'DD/MM/YYYY') =  :tgltest ");
const QString kByProgramme = QStringLiteral(" f_progdi_id = :progdi_id ");
const QString kOrder =
    QStringLiteral(" and f_daftarkelas_id = :daftarkelas_id   ORDER BY f_nomorformulir, f_progdi_id");

QLabel *panelLabel(const QString &text, const QLabel *like)
{
    auto *label = new QLabel(text);
    label->setPalette(like->palette());
    return label;
}
} // namespace

// A caller's selectList replaces kBrowseFields whole: it has to start with SELECT, stop before
// FROM, and include f_camaru_id, the key field configured below. With withPhotos it also needs
// f_nomorformulir and f_fotocamaru, which RowsLoaded reads.
TCamaruList::TCamaruList(QWidget *parent, const QList<BrowseColumn> &columns, QList<int> leftAligned, int tickColumn,
                         int formNumberCol, int nimCol, const QString &selectList, bool withPhotos)
    : TRefBrowse(parent), m_formNumberCol(formNumberCol), m_nimCol(nimCol),
      m_select((selectList.isEmpty() ? kBrowseFields : selectList) + kFrom), m_withPhotos(withPhotos)
{
    Configure({.keyTitle = QStringLiteral("ID Camaru"),
               .keyField = QStringLiteral("f_camaru_id"),
               .columns = columns,
               .audit = false,
               .leftAligned = std::move(leftAligned),
               .deleteSql = QStringLiteral("delete from tbl_camaru  where f_camaru_id= :id"),
               .deleteParam = QStringLiteral("id"),
               .cellVertical = Qt::AlignVCenter,
               .tickColumn = tickColumn});

    // The choices take a row of their own above the buttons: in one row they pushed "&Tambah"
    // and "&Keluar" off a 1366 pixels wide screen.
    QHBoxLayout *choices = AddPanelRow();
    const auto choice = [&](QWidget *w) {
        w->setParent(PanelFront());
        choices->addWidget(w);
    };
    choice(panelLabel(QStringLiteral("Angkatan"), lblKeterangan));
    cmbAngkatan = new QComboBox;
    cmbAngkatan->setObjectName(QStringLiteral("cmbAngkatan"));
    choice(cmbAngkatan);
    choice(panelLabel(QStringLiteral("Program Perkuliahan"), lblKeterangan));
    cmbDaftarKelas = new plat::ColumnComboBox;
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(120);
    choice(cmbDaftarKelas);
    choice(panelLabel(QStringLiteral("Filter"), lblKeterangan));
    cmbFilter = new QComboBox;
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    choice(cmbFilter);
    choice(panelLabel(QStringLiteral("Berdasarkan"), lblKeterangan));
    edtFilterNama = new QLineEdit;
    edtFilterNama->setObjectName(QStringLiteral("edtFilterNama"));
    edtFilterNama->setMaxLength(20);
    edtFilterNama->setMinimumWidth(140);
    UpperCaseInput(edtFilterNama);
    choice(edtFilterNama);
    edtTanggal = new QDateEdit;
    edtTanggal->setObjectName(QStringLiteral("edtTanggal"));
    edtTanggal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtTanggal->setCalendarPopup(true);
    choice(edtTanggal);
    cmbJurusan = new plat::ColumnComboBox;
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(180);
    choice(cmbJurusan);

    choices->addStretch(1);

    if (m_withPhotos)
        fotoMhs = AddPhotoPreview();
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TCamaruList::btnBrowseClick);

    Grid->setBanding(true);
    Grid->setDefaultRowHeight(25);
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &TCamaruList::GridSelectCell);
    // QComboBox emits activated for the user's choice, not for setCurrentIndex. Code that sets the
    // filter box therefore has to switch the input itself, as FormCreate and ShowApplicant do.
    plat::connectGuarded(cmbFilter, &QComboBox::activated, this, &TCamaruList::cmbFilterClick);
    plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, &TCamaruList::cmbAngkatanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TCamaruList::cmbDaftarKelasClick);
}

void TCamaruList::FillClassLists() { FillColumnCombo2(cmbDaftarKelas, kClassLists); }

void TCamaruList::FillProgrammes() { FillColumnCombo3(cmbJurusan, kProgrammes); }

void TCamaruList::FormCreate()
{
    FillClassLists();
    // The class list's name: its last column may be the hidden semester system, and a hidden
    // column shown would also leave the drop-down list one row high.
    cmbDaftarKelas->setDisplayColumn(1);
    FillIntakeYears(cmbAngkatan);
    cmbFilter->clear();
    cmbFilter->addItems({QStringLiteral("Nama / No Formulir Camaru"), QStringLiteral("Tgl Test"),
                         QStringLiteral("Program Studi")});
    cmbFilter->setCurrentIndex(ByNameOrNumber);
    ShowFilterInput();
    edtTanggal->setDate(QDate::currentDate());
    Image1->setPixmap(Shell().headerPicture());
    FillProgrammes();
    ShowChosenName(cmbJurusan);
    // Nothing is listed until "&Browse".
    ResetGrid();
}

void TCamaruList::cmbDaftarKelasClick()
{
    // The year box is set anew for the new class list, and the grid is emptied because its rows
    // belong to the old choice.
    SelectCurrentIntake(cmbAngkatan);
    ResetGrid();
}

void TCamaruList::ShowFilterInput()
{
    // All three inputs are hidden first so that just the one for the chosen filter shows. Hidden
    // inputs keep their values, but BindListParams reads only the one in use.
    edtTanggal->hide();
    edtFilterNama->hide();
    cmbJurusan->hide();
    switch (cmbFilter->currentIndex()) {
    case ByNameOrNumber:
        edtFilterNama->show();
        break;
    case ByTestDate:
        edtTanggal->show();
        break;
    case ByProgramme:
        cmbJurusan->show();
        break;
    default:
        break;
    }
}

void TCamaruList::btnBrowseClick()
{
    LoadWithButtonDisabled(btnBrowse);
    // Alt+B leaves the focus in a box above, where the next arrow would empty the list again.
    if (!Grid->isEmptyList())
        Grid->setFocus(Qt::OtherFocusReason);
}

void TCamaruList::LoadGrid()
{
    // Without an intake there is no year to bind, so the load stops before the base class starts
    // it.
    if (IntakeMissing(cmbAngkatan))
        return;
    TRefBrowse::LoadGrid();
}

// The parts join in a fixed order. For the programme filter the statement ends: WHERE f_angkatan =
// :angkatan and f_progdi_id = :progdi_id and f_daftarkelas_id = :daftarkelas_id ORDER BY
// f_nomorformulir, f_progdi_id. With no filter row chosen (index -1) the name search applies, here
// and in BindListParams.
QString TCamaruList::ListSql() const
{
    switch (cmbFilter->currentIndex()) {
    case ByTestDate:
        return m_select + kByTestDate + kOrder;
    case ByProgramme:
        return m_select + kByProgramme + kOrder;
    default:
        return m_select + kByNameOrNumber + kOrder;
    }
}

void TCamaruList::BindListParams(plat::Query &q)
{
    q.param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText().trimmed());
    q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->columnText(0));
    switch (cmbFilter->currentIndex()) {
    case ByTestDate:
        // Must give the same text as the 'DD/MM/YYYY' in kByTestDate: 7 August 2023 is bound as
        // 07/08/2023.
        q.param(QStringLiteral("tgltest")).setValue(edtTanggal->date().toString(QStringLiteral("dd/MM/yyyy")));
        break;
    case ByProgramme:
        q.param(QStringLiteral("progdi_id")).setValue(cmbJurusan->columnText(0));
        break;
    default: {
        // The number is matched from its start, the name anywhere: ANI gives ANI% and %ANI%, so
        // DANI is found by name. The name is upper-cased because the query compares upper(f_nama).
        // With nothing typed the number pattern is just %, which matches every stored number, so
        // the whole class list of that intake comes up.
        const QString search = edtFilterNama->text();
        q.param(QStringLiteral("noformulir")).setValue(search + QLatin1Char('%'));
        q.param(QStringLiteral("nama")).setValue(QLatin1Char('%') + search.toUpper() + QLatin1Char('%'));
        break;
    }
    }
}

void TCamaruList::RowsLoaded(const plat::Query &q)
{
    // The photo file is named by form number; an unchanged file is not written again.
    if (!m_withPhotos)
        return;
    const int number = q.fieldIndex(QStringLiteral("f_nomorformulir"));
    const int foto = q.fieldIndex(QStringLiteral("f_fotocamaru"));
    for (int r = 0; r < q.rowCount(); ++r)
        CacheStudentPhoto(q.text(r, number), q.bytes(r, foto));
}

void TCamaruList::GridSelectCell(int /*col*/, int row)
{
    // Previews the photo that RowsLoaded cached under the form number, so m_formNumberCol must be
    // the grid column that shows f_nomorformulir.
    if (m_withPhotos)
        PreviewCachedPhoto(m_formNumberCol, row, &StudentPhotoPath);
}

BrowseColumn FormPriceColumn()
{
    // The price is looked up by field name for each row, so its place in the select list does not
    // matter as long as f_hargabeli is in it.
    return {QStringLiteral("Harga Formulir"), [](const plat::RowSource &src, int row) {
                return FormatThousands(src.text(row, src.fieldIndex(QStringLiteral("f_hargabeli"))));
            }};
}

void TCamaruList::AddScoreGrid()
{
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // The swap has to come before the grid goes into the splitter: moved first, it would leave the
    // layout and replaceWidget would find nothing to replace. The returned layout item belongs to
    // the caller, and deleting it does not delete the grid.
    delete layout()->replaceWidget(Grid, Splitter1);  // the item that held the grid
    Splitter1->addWidget(Grid);
    GridNilai = new TCamaruScores(Splitter1);
    Splitter1->addWidget(GridNilai);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Grid->setRowHeight(0, 30);
}

// The form number is searched as a prefix, so longer numbers starting with it are listed too. The
// year box is left as it stands, so the applicant comes up only if he belongs to the intake chosen
// there. programmeIndex merely presets its box, since this search does not use the programme.
void TCamaruList::ShowApplicant(const QString &formNumber, int programmeIndex, int classListIndex)
{
    cmbJurusan->setCurrentIndex(programmeIndex);
    cmbDaftarKelas->setCurrentIndex(classListIndex);
    cmbFilter->setCurrentIndex(ByNameOrNumber);
    cmbFilterClick();
    edtFilterNama->setText(formNumber);
    btnBrowseClick();
}

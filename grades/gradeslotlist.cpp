/*
 * Fills a list of exam slots from the choices in its combo boxes and gives dialogs access to the
 * current row. LoadGrid runs the statement a subclass supplies through SlotSql on the shared query
 * DM->ZQueryRs and maps the result to columns with the subclass's Fields. FormCreate has to follow
 * construction, because the grid setup calls Titles, which is pure virtual here. TSlotDateDialog
 * works on the slot that is current when the dialog is made.
 */
#include "grades/gradeslotlist.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QDate>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

namespace gradeslotlist {

// A field the statement does not return gives an empty text instead of a read at column -1.
QString fieldText(const plat::RowSource &src, int row, const QString &field)
{
    const int col = src.fieldIndex(field);
    return col < 0 ? QString() : src.text(row, col);
}

// Columns 4 and 6 read from the left; everything else centred.
void alignSlotCell(int col, int row, Qt::Alignment &h)
{
    // The row > 0 test keeps the header texts of the two left-aligned columns centred.
    h = row > 0 && (col == SlotCol::Matakuliah || col == SlotCol::Dosen) ? Qt::AlignLeft : Qt::AlignHCenter;
}

} // namespace gradeslotlist

TGradeSlotList::TGradeSlotList(const QString &caption, const QString &hint, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    setWindowTitle(caption);
    lblPetunjuk->setText(hint);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setSortOnTitleClick(true);
    Grid->setAlignmentHook(&gradeslotlist::alignSlotCell);

    using Self = TGradeSlotList;
    // Changing the programme or the class list only empties the grid until the next load; year,
    // semester and lecture kind load the list at once.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnCari, &QToolButton::clicked, this, [this] { Grid->showFindDialog(); });
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

// The boxes are filled before cmbDaftarKelasClick, which reads the chosen class list to fill the
// semesters. Nothing is loaded here, so the window opens with an empty list.
void TGradeSlotList::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgrammePeriodChoices(cmbJurusan, cmbDaftarKelas, cmbSemester, cmbThakad, cmbPerkuliahan);
    cmbDaftarKelasClick();
    cmbJenisUjian->clear();
    FillExamKinds(cmbJenisUjian);
    cmbJenisUjian->setCurrentIndex(0);
    cmbJurusanClick();
}

void TGradeSlotList::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    cmbSemester->setDisplayColumn(1);
    InitGrid();
}

void TGradeSlotList::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadGrid(); });
}

void TGradeSlotList::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->initList(Titles());
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    // The slot key stays in the grid out of sight, because CurrentSlotId reads it from this
    // column.
    Grid->hideColumn(SlotCol::JadwalUjianId);
}

void TGradeSlotList::OpenSlots(plat::Query *q, const QString &slotId) const
{
    // The lecture kind and exam kind boxes count from 0 but the statement gets numbers from 1, so
    // the first entry is sent as 1.
    SqlParamList params{{QStringLiteral("thakad"), cmbThakad->currentText()},
                        {QStringLiteral("semester"), cmbSemester->chosenKey()},
                        {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                        {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                        {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                        {QStringLiteral("jenisujian"), ExamKind()},
                        {QStringLiteral("dosenke"), 1}};
    // The same test adds :id here and the condition on it in SlotSql, so the statement and its
    // parameters stay in step.
    if (!slotId.isEmpty())
        params.emplace_back(QStringLiteral("id"), slotId);
    OpenQuery(q, SlotSql(!slotId.isEmpty()) + QStringLiteral(" order by f_namamk, f_kelas "), params);
}

// The inner block ends the wait cursor and closes the shared query once the rows are copied; the
// layout after it works on the grid alone.
void TGradeSlotList::LoadGrid()
{
    InitGrid();
    {
        plat::WaitCursor busy;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenSlots(q);
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, Fields());
        if (!Grid->isEmptyList())
            Grid->autoSizeRows(RowPadding());
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(SlotCol::JadwalUjianId);
    Grid->numberRows();
    Grid->setFocus();
}

// A field with a format function is converted by it, any other is copied as text. Cells without an
// entry in Fields keep their content, such as a number set by numberRows.
void TGradeSlotList::WriteRow(const plat::RowSource &src, int srcRow, int gridRow) const
{
    for (const plat::GridField &f : Fields())
        Grid->setCell(f.col, gridRow, f.format ? f.format(src, srcRow) : gradeslotlist::fieldText(src, srcRow, f.field));
}

QString TGradeSlotList::CurrentSlotId() const
{
    const int row = Grid->currentRow();
    return row < 1 ? QString() : Grid->cell(SlotCol::JadwalUjianId, row).trimmed();
}

// Changes the grid only and stores nothing; without a data row the call does nothing.
void TGradeSlotList::SetCurrentCell(int col, const QString &text)
{
    const int row = Grid->currentRow();
    if (row >= 1)
        Grid->setCell(col, row, text);
}

QString TGradeSlotList::ExamTitle() const
{
    return TextFrom(cmbJenisUjian->currentText(), 3);
}

QString TGradeSlotList::ProgrammeTitle() const
{
    return QStringLiteral("JURUSAN ") + cmbJurusan->columnText(2).toUpper();
}

plat::GridField::Format TGradeSlotList::DateColumn(const QString &field)
{
    return [field](const plat::RowSource &src, int row) {
        // Only the first ten characters count, so "2024-03-05 14:20:00" shows as "05/03/2024". A
        // text that is no ISO date, or a date in 1899, shows blank.
        const QDate d = QDate::fromString(gradeslotlist::fieldText(src, row, field).left(10), Qt::ISODate);
        return d.isValid() && d.year() != 1899 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
}

std::vector<plat::GridField> TGradeSlotList::CommonFields()
{
    using namespace SlotCol;
    // The two dates in columns 7 and 8 are filled from here as well, not just columns 1 to 6.
    return {{JadwalUjianId, "f_jadwalujian_id"},
            {KodeMk, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + gradeslotlist::fieldText(s, r, "f_kodemk"); }},
            {Kelas, "f_kelas"},
            {Matakuliah, "f_namamk"},
            {Sks, "f_sks"},
            {Dosen, [](const plat::RowSource &s, int r) { return gradeslotlist::fieldText(s, r, "fn_dosenjadwal").trimmed(); }},
            {TglEntri, DateColumn(QStringLiteral("f_tglinputnilai"))},
            {TglSerah, DateColumn(QStringLiteral("f_tglserahnilai"))}};
}

// The key is read once and does not follow the list, while SetCurrentCell writes to whatever row
// is current later. Application modality keeps the user from moving to another row in between.
TSlotDateDialog::TSlotDateDialog(TGradeSlotList *list)
    : QDialog(list, Qt::Dialog), m_list(list), m_slotId(list->CurrentSlotId())
{
    setWindowModality(Qt::ApplicationModal);
}

// ShowDate and ChosenDate use the pointers stored here without a test, so this has to run before
// either of them.
void TSlotDateDialog::Wire(QDateEdit *picker, QCheckBox *clear, QPushButton *save, QPushButton *cancel)
{
    m_picker = picker;
    m_clear = clear;
    plat::connectGuarded(clear, &QCheckBox::clicked, this, [this] { m_picker->setEnabled(!m_clear->isChecked()); });
    plat::connectGuarded(save, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    plat::connectGuarded(cancel, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
}

void TSlotDateDialog::ShowDate(const QDate &stored)
{
    // A stored date in 1899 counts as no date, as in DateColumn, and the picker then starts on the
    // server's date.
    m_picker->setDate(stored.isValid() && stored.year() != 1899 ? stored : ServerNow().date());
}

QString TSlotDateDialog::ChosenDate() const
{
    return m_clear->isChecked() ? QString() : m_picker->date().toString(QStringLiteral("dd/MM/yyyy"));
}

/*
 * Fills combo boxes from server statements and moves their selection to a key, a text or the
 * active period. The multi-column fillers each pick columns and a statement and hand them to
 * fillColumns, which rebuilds the box, copies the rows and selects the first item. They share the
 * query objects of DM, so DM must exist, and a caller must not be reading ZQueryRx or ZQueryRs
 * when a filler that uses it runs. Each function copies what it needs and closes the query before
 * it selects anything.
 */
#include "core/fillers.h"
#include "core/classchoice.h"

#include "core/session.h"
#include "core/unitDM.h"

#include <QCoreApplication>
#include <QPalette>

#include <algorithm>

using plat::ColumnComboBox;

namespace {

const QString kSupervisor = QStringLiteral("supervisor");

// Field order is column order in the box: the id goes to a column of width 0, which keeps it with
// the item unseen. A change here needs the same change in the column lists below.
const QString kProgdiForUser = QStringLiteral(
    "select f_progdi_id , f_kodeprogdi, fn_namaprogdi_jenjang(f_progdi_id)  from tbl_progdi where exists "
    "(select * from tbl_pegawailokasikerja where f_progdi_id = tbl_progdi.f_progdi_id  and f_pegawai_id = "
    ":pegawai_id) order by f_urutanprogdi");
// The unrestricted twin must return the same fields as the restricted statement, since both fill
// the same columns. It has no placeholder, so it is opened without parameters.
const QString kProgdiAllWithLevel = QStringLiteral(
    "select f_progdi_id , f_kodeprogdi, fn_namaprogdi_jenjang(f_progdi_id)  from tbl_progdi order by "
    "f_urutanprogdi");
const QString kProgdiFacultyForUser = QStringLiteral(
    "select f_progdi_id , f_kodeprogdi, f_namaprogdi,f_namafakultas from v_progdi where  f_progdi_id <> 0  "
    "and exists (select * from tbl_pegawailokasikerja where f_progdi_id = v_progdi.f_progdi_id  and "
    "f_pegawai_id = :pegawai_id) order by f_urutanprogdi");
const QString kProgdiFacultyAll = QStringLiteral(
    "select f_progdi_id , f_kodeprogdi, f_namaprogdi , f_namafakultas from v_progdi where f_progdi_id <> 0 "
    "order by f_urutanprogdi");
const QString kProgdiAll = QStringLiteral(
    "select f_progdi_id , f_kodeprogdi, f_namaprogdi  from tbl_progdi order by f_urutanprogdi");
// The lecture system comes third and lands in a zero-width column, carried with each item but not
// shown.
const QString kClassForUser = QStringLiteral(
    "SELECT f_daftarkelas_id, f_namakelas , f_jenisperkuliahan FROM tbl_daftarkelas where exists (select * "
    "from tbl_pegawailokasikelas where f_daftarkelas_id = tbl_daftarkelas.f_daftarkelas_id  and f_pegawai_id "
    "= :pegawai_id) order by f_daftarkelas_id");
const QString kClassAll = QStringLiteral(
    "SELECT f_daftarkelas_id, f_namakelas, f_jenisperkuliahan  FROM tbl_daftarkelas order by f_daftarkelas_id");
const QString kSemesters = QStringLiteral(
    "select f_kode, f_nama from tbl_detailjenisperkuliahan where f_kodejenis =  :kodejenis order by f_kode");
const QString kClassLetters = QStringLiteral("select f_kode from tbl_kelas where f_aktif is true order by f_kode");
// These three differ only in the field they select. activePeriodValue binds the name "jenis" for
// each, so the placeholder must stay the same.
const QString kActiveYear = QStringLiteral("select f_thakad from tbl_periodeaktif where f_jenisperkuliahan = :jenis");
const QString kActiveSemester =
    QStringLiteral("select f_semester from tbl_periodeaktif where f_jenisperkuliahan = :jenis");
const QString kActiveLectureKind =
    QStringLiteral("select f_perkuliahan from tbl_periodeaktif where f_jenisperkuliahan = :jenis");

// The staff id of the restricted statements; an empty id matches no assignment.
QVariant restrictedStaffId()
{
    return gUserId.isEmpty() ? QVariant() : QVariant(gUserId);
}

// One item per row of the open query, the first columnCount fields as its texts.
void addRows(ColumnComboBox *box, plat::Query *q)
{
    const int cols = box->columnCount();
    // The box decides how many texts an item has: surplus fields are ignored and missing ones
    // become empty texts. A three-field statement in a four-column box gets an empty fourth
    // column.
    const int fields = std::min(cols, q->fieldCount());
    for (int r = 0; r < q->rowCount(); ++r) {
        QStringList texts;
        texts.reserve(cols);
        for (int c = 0; c < fields; ++c)
            texts << q->text(r, c);
        while (texts.size() < cols)
            texts << QString();
        box->addItem(texts);
    }
}

// Clears the box, sets its columns and drop-down width, fills it from the statement on
// ZQueryRx and selects the first item.
void fillColumns(ColumnComboBox *box, std::initializer_list<ColumnComboBox::Column> columns, int dropDownWidth,
                 const QString &sql, SqlParams params)
{
    // Columns come before rows, because addRows takes the number of texts from columnCount.
    box->clearColumns();
    for (const auto &c : columns)
        box->addColumn(c);
    box->setDropDownWidth(dropDownWidth);
    plat::Query *q = DM->ZQueryRx;
    OpenQuery(q, sql, params);
    addRows(box, q);
    // The rows are already in the box, so the shared query is released before the selection
    // changes.
    q->close();
    box->setItemIndex(box->count() > 0 ? 0 : -1);
}

// The first field of the active-period row of a semester system; false when there is none.
bool activePeriodValue(const QString &sql, const QString &semesterSystem, QString &value)
{
    plat::Query *q = DM->ZQueryRx;
    OpenQuery(q, sql, {{QStringLiteral("jenis"), semesterSystem}});
    const bool found = q->rowCount() > 0;
    // Copied before the query closes. Without a row the caller's value stays untouched, and the
    // result tells the caller to leave its box alone.
    if (found)
        value = q->text(0, 0);
    q->close();
    return found;
}

void fillClasses(ColumnComboBox *box, bool restricted)
{
    // An initializer_list only refers to its array, which lives as long as this variable. It can
    // be passed down to fillColumns but must not be returned or stored.
    const std::initializer_list<ColumnComboBox::Column> cols = {ComboKeyColumn(50), ComboTextColumn(300),
                                                                ComboTextColumn(0)};
    box->setChoiceName(kClassListChoice);
    if (restricted)
        fillColumns(box, cols, 300, kClassForUser, {{QStringLiteral("pegawai_id"), restrictedStaffId()}});
    else
        fillColumns(box, cols, 300, kClassAll, {});
}

} // namespace

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be local to this unit.
const QString kProgrammeChoice = QStringLiteral("Program Studi");
const QString kClassListChoice = QStringLiteral("Program Perkuliahan");
const QString kSemesterChoice = QStringLiteral("Semester");

// ---- looks

QColor ListKeyBackground() { return QColor(0, 0, 255); }
QColor ListKeyForeground() { return QColor(255, 255, 255); }
QColor ListLightGreen() { return QColor(220, 251, 209); }
QColor ListTextForeground() { return QColor(0, 0, 255); }

// The braces fill Column by position: width, alignment, background, foreground, bold.
ColumnComboBox::Column ComboKeyColumn(int width, Qt::Alignment alignment, bool bold)
{
    return ColumnComboBox::Column{width, alignment, ListKeyBackground(), ListKeyForeground(), bold};
}

ColumnComboBox::Column ComboTextColumn(int width, Qt::Alignment alignment)
{
    return ColumnComboBox::Column{width, alignment, ListLightGreen(), ListTextForeground(), false};
}

// Which of the two roles paints the box depends on the widget style and on whether the box is
// editable, so both are set. The rest of the palette is kept.
void SetLightGreenBackground(QComboBox *box)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, ListLightGreen());
    pal.setColor(QPalette::Button, ListLightGreen());
    box->setPalette(pal);
}

bool IsRestrictedUser()
{
    // Anything but the exact name is restricted, including "Supervisor" and an empty name.
    return gUserName != kSupervisor;
}

// ---- multi-column lists

void FillProgdiComboForUser(ColumnComboBox *box)
{
    box->setChoiceName(kProgrammeChoice);
    const auto cols = {ComboTextColumn(0), ComboKeyColumn(50), ComboTextColumn(150)};
    if (IsRestrictedUser())
        fillColumns(box, cols, 300, kProgdiForUser, {{QStringLiteral("pegawai_id"), restrictedStaffId()}});
    else
        fillColumns(box, cols, 300, kProgdiAllWithLevel, {});
}

void FillProgdiFacultyComboForUser(ColumnComboBox *box)
{
    box->setChoiceName(kProgrammeChoice);
    // The faculty name is the fourth, zero-width column: the list looks like the plain programme
    // list, but the name can be read from the chosen item.
    const auto cols = {ComboTextColumn(0), ComboKeyColumn(50), ComboTextColumn(150), ComboTextColumn(0)};
    if (IsRestrictedUser())
        fillColumns(box, cols, 300, kProgdiFacultyForUser, {{QStringLiteral("pegawai_id"), restrictedStaffId()}});
    else
        fillColumns(box, cols, 300, kProgdiFacultyAll, {});
}

void FillProgdiComboAll(ColumnComboBox *box)
{
    box->setChoiceName(kProgrammeChoice);
    fillColumns(box, {ComboTextColumn(0), ComboKeyColumn(50), ComboTextColumn(150)}, 300, kProgdiAll, {});
}

void FillClassComboForUser(ColumnComboBox *box)
{
    // The restriction is looked up at each fill, so a box filled before a change of user keeps its
    // old rows until it is filled again.
    fillClasses(box, IsRestrictedUser());
}

void FillClassComboAll(ColumnComboBox *box)
{
    fillClasses(box, false);
}

void FillClassComboAll2(ColumnComboBox *box)
{
    fillClasses(box, false);
}

void FillSemesterCombo(ColumnComboBox *box, const QString &semesterSystem)
{
    // The periods follow the class list: without one, the class list is the choice to make.
    box->setChoiceName(semesterSystem.isEmpty() ? kClassListChoice : kSemesterChoice);
    fillColumns(box, {ComboKeyColumn(15, Qt::AlignHCenter, true), ComboTextColumn(150)}, 250, kSemesters,
                {{QStringLiteral("kodejenis"), semesterSystem}});
    // Replaces the first item that fillColumns selected. Semester 2 selects position 1; a semester
    // beyond the list leaves no choice rather than the first item.
    SelectPosition(box, int(gActiveSemester) - 1);
}

void FillColumnCombo2(ColumnComboBox *box, const QString &sql, SqlParams params)
{
    FillColumnCombo2W(box, sql, 50, 200, params);
}

// The drop-down is exactly as wide as both columns: FillColumnCombo2 passes 50 and 200, giving
// 250.
void FillColumnCombo2W(ColumnComboBox *box, const QString &sql, int keyWidth, int textWidth, SqlParams params)
{
    fillColumns(box, {ComboKeyColumn(keyWidth, Qt::AlignHCenter, true), ComboTextColumn(textWidth)},
                keyWidth + textWidth, sql, params);
}

void FillColumnCombo3(ColumnComboBox *box, const QString &sql, SqlParams params)
{
    // The statement must deliver id, code and name in this order, as the first column is hidden.
    fillColumns(box, {ComboTextColumn(0), ComboKeyColumn(50), ComboTextColumn(150)}, 250, sql, params);
}

void FillColumnCombo4(ColumnComboBox *box, const QString &sql, SqlParams params)
{
    // The third column starts at width 0, because its width depends on texts that arrive with the
    // rows.
    fillColumns(box,
                {ComboTextColumn(0), ComboKeyColumn(50, Qt::AlignLeft), ComboTextColumn(0),
                 ComboTextColumn(100, Qt::AlignRight)},
                600, sql, params);
    int longest = 0;
    // columnText takes the column first and the row second, the reverse of the query's text(r, c).
    // A longest text of 20 characters makes the column 140 pixels wide; an empty list leaves it at
    // 0.
    for (int r = 0; r < box->count(); ++r)
        longest = std::max(longest, int(box->columnText(2, r).size()));
    box->setColumnWidth(2, 7 * longest);
}

void FillColumnCombo5(ColumnComboBox *box, const QString &sql, SqlParams params)
{
    fillColumns(box,
                {ComboTextColumn(0), ComboKeyColumn(50, Qt::AlignLeft), ComboTextColumn(200),
                 ComboTextColumn(75, Qt::AlignRight), ComboTextColumn(75, Qt::AlignHCenter)},
                600, sql, params);
}

// Differs from FillColumnCombo5 only in alignment. The columns keep their positions, so code that
// reads an item by column index works with either list.
void FillClassChoiceCombo5(ColumnComboBox *box, const QString &sql, SqlParams params)
{
    fillColumns(box,
                {ComboTextColumn(0), ComboKeyColumn(50, Qt::AlignHCenter), ComboTextColumn(200),
                 ComboTextColumn(75, Qt::AlignHCenter), ComboTextColumn(75, Qt::AlignHCenter)},
                600, sql, params);
}

// ---- plain lists from the database

void FillClassLetterCombo(QComboBox *box)
{
    box->clear();
    plat::Query *q = DM->ZQueryRx;
    OpenQuery(q, kClassLetters, {});
    for (int r = 0; r < q->rowCount(); ++r)
        box->addItem(q->text(r, 0));
    q->close();
    // Selects the first letter, or nothing when no class letter is active.
    SelectPosition(box, 0);
}

void FillComboFromSql(QComboBox *box, const QString &sql, SqlParams params)
{
    box->clear();
    // In an editable box this also empties the typed text.
    box->clearEditText();
    plat::Query *q = DM->ZQueryRs;
    OpenQuery(q, sql, params);
    // Rows are collected first and the query closed before the box is touched.
    QStringList texts;
    for (int r = 0; r < q->rowCount(); ++r)
        texts << q->text(r, 0);
    q->close();
    // Inserting each text at the top reverses the rows: A, B, C become C, B, A. The current item
    // moves down with A, so the selection has to be set to the top afterwards.
    for (const QString &t : texts)
        box->insertItem(0, t);
    SelectPosition(box, 0);
    // Pending events are handled here, user input included, so slots of the form may run before
    // this call returns. Callers should have their state in order first.
    QCoreApplication::processEvents();
}

// ---- selectors

void SelectColumnComboByKey(ColumnComboBox *box, const QString &key)
{
    // Matches column 0, which is the hidden id in the programme lists and the visible key in the
    // class and semester lists.
    box->selectByKey(0, key);
}

void SelectComboByText(QComboBox *box, const QString &text)
{
    // MatchFixedString compares the whole text, not a part of it.
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
}

void SelectActiveYear(QComboBox *box, const QString &semesterSystem)
{
    QString year;
    // The two misses differ: without a period row the selection stays, while a year that is not in
    // the list clears it.
    if (activePeriodValue(kActiveYear, semesterSystem, year))
        box->setCurrentIndex(box->findText(year, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SelectActiveSemester(ColumnComboBox *box, const QString &semesterSystem)
{
    QString semester;
    // The stored semester is compared as text with the key column, so fill the box with
    // FillSemesterCombo beforehand.
    if (activePeriodValue(kActiveSemester, semesterSystem, semester))
        SelectColumnComboByKey(box, semester);
}

void SelectActiveLectureKind(QComboBox *box, const QString &semesterSystem)
{
    QString kind;
    // The stored kind counts from 1: "2" selects position 1. Text that is not a number converts to
    // 0 and leaves no choice.
    if (activePeriodValue(kActiveLectureKind, semesterSystem, kind))
        SelectPosition(box, kind.toInt() - 1);
}

/*
 * Moves one person's biodata between a form's components and a database row, driven by lists of
 * BiodataColumn instead of code for each field. JoinBiodata strings the column runs together; from
 * the joined list come the statement text (BiodataInsertSql, BiodataUpdateSql), the parameter
 * values (BindBiodata) and the display of a loaded row (ShowBiodata). Text and values agree only
 * when both get the same list and the same choice of insert or update. The form's lists have to be
 * filled before a row is shown, since a stored code can only choose an item that is there.
 */
#include "core/biodatarecord.h"

#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/refedit.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/query.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVariant>

namespace {

using C = BiodataCoding;

// The majors of the school's type; the school id is bound, not pasted.
const QString kSchoolMajors = QStringLiteral(
    "select a.f_jurusansmu_id,  a.f_kodejurusan , a.f_namajurusan  from tbl_jurusansmu  a where a.f_jenissmu_id = "
    "(select f_jenissmu_id from tbl_smu where f_smu_id = :smu_id)  ");

// Birth and diploma dates of an empty form, days before today.
constexpr int kBirthDaysBack = 9000;
constexpr int kDiplomaDaysBack = 3000;
// A cut score shows its first characters only.
constexpr int kScoreShown = 4;
// "2-Tidak Terdaftar": nobody new has a history at another university.
constexpr int kNotRegisteredBefore = 1;

struct FixedListFill {
    const char *component;
    void (*fill)(QComboBox *);
};
// The names must match the forms' object names letter for letter, odd capitals included
// (cmbStatusNIkah): a mismatch finds no box and the list stays unfilled without an error. One fill
// function may serve several lists, as FillParentJobs does for the person and both parents.
const FixedListFill kFixedLists[] = {
    {"cmbSemesterMasuk", FillOddEvenCombo},    {"cmbAgama", FillReligions},
    {"cmbJenisKelamin", FillGenders},          {"cmbWargaNegara", FillCitizenships},
    {"cmbStatusNIkah", FillMaritalStatus},     {"cmbPekerjaan", FillParentJobs},
    {"cmbPekerjaanAyah", FillParentJobs},      {"cmbPekerjaanIbu", FillParentJobs},
    {"cmbPendidikanAyah", FillEducationLevels}, {"cmbPendidikanIbu", FillEducationLevels},
    {"cmbWaktukuliah", FillClassTimes},        {"cmbKeadaanAyah", FillAliveDeceased},
    {"cmbKeadaanIbu", FillAliveDeceased},      {"cmbBiayaStudi", FillFundingSources},
    {"cmbKesenian", FillActivityLevels},       {"cmbOlahraga", FillActivityLevels},
    {"cmbPindahanPTAsal", FillRegistrationHistory}, {"cmbTempatTinggal", FillResidenceKinds},
};

// Searches the form's whole widget tree, not just its direct children, and gives null when no
// widget has both this name and the class W. Callers take null to mean that the form lacks the
// component.
template <class W>
W *component(QWidget *form, const QString &name)
{
    return form->findChild<W *>(name);
}

QDate dateOf(const plat::Query &q, const QString &column)
{
    const plat::Field f = q.field(column);
    return f.isNull() ? QDate() : f.asDate();
}

// The value expression of a column in insert and update.
QString valueOf(const BiodataColumn &c)
{
    // Server and Literal expressions stand in the statement itself and have no parameter, which is
    // why BindBiodata passes over them. A literal is pasted as it is, so a text constant must
    // bring its own SQL quotes in nameField. The date column f_tanggallahir gives "to_date(
    // :f_tanggallahir ,'DD/MM/YYYY')", the text column f_nama just ":f_nama".
    switch (c.coding) {
    case C::Server:
        return QStringLiteral("now()");
    case C::Literal:
        return c.nameField;
    case C::Date:
        return QStringLiteral("to_date( :%1 ,'DD/MM/YYYY')").arg(c.paramName());
    default:
        return QLatin1Char(':') + c.paramName();
    }
}

} // namespace

BiodataColumns BiodataStudyColumns(const QString &intakeYearEdit)
{
    // Entries that stop after the fourth value keep an empty param and BiodataWrite::Always, so
    // each of these columns is bound under its own name and goes into insert and update alike.
    return {
        {"f_nama", "edtNama", C::Text, {}},
        {"f_progdi_id", "cmbJurusan", C::Key, {}},
        {"f_semestermasuk", "cmbSemesterMasuk", C::Position, {}},
        {"f_angkatan", intakeYearEdit, C::Text, {}},
        {"f_jalurmasuk", "cmbJalurMasuk", C::Key, {}},
        {"f_kurikulum", "edtKurikulum", C::Text, {}},
        {"f_waktukuliah", "cmbWaktukuliah", C::Position, {}},
    };
}

BiodataColumns BiodataCircumstanceColumns()
{
    return {
        {"f_biayastudi", "cmbBiayaStudi", C::Position, {}},
        {"f_statuskerja", "cmbPekerjaan", C::Position, {}},
        {"f_statusnikah", "cmbStatusNIkah", C::Position, {}},
    };
}

BiodataColumns BiodataPersonColumns()
{
    // The birth town is shown from the row's kotalahir, so the load statement has to return that
    // name beside f_kabupaten_id; only the id is written back.
    return {
        {"f_tempattinggal", "cmbTempatTinggal", C::Position, {}},
        {"f_kegiatanolahraga", "cmbOlahraga", C::Position, {}},
        {"f_kegiatankesenian", "cmbKesenian", C::Position, {}},
        {"f_jeniskelamin", "cmbJenisKelamin", C::Position, {}},
        {"f_tanggallahir", "edtTanggalLahir", C::Date, {}},
        {"f_kabupaten_id", "edtKotaLahir", C::LookupId, "kotalahir"},
        {"f_warganegara", "cmbWargaNegara", C::Position, {}},
        {"f_agama", "cmbAgama", C::Position, {}},
    };
}

BiodataColumns BiodataAddressColumns()
{
    return {
        {"f_email", "edtEmail", C::Text, {}},
        {"f_noktp", "edtNoKTP", C::Text, {}},
        {"f_alamat", "edtAlamatTinggal", C::Text, {}},
        {"f_norumah", "edtNoTinggal", C::Text, {}},
        {"f_kodert", "edtRTTinggal", C::Text, {}},
        {"f_koderw", "edtRWTinggal", C::Text, {}},
        {"f_kodepos", "edtKodepos", C::Text, {}},
    };
}

BiodataColumns BiodataFamilySchoolColumns()
{
    // f_smu_id has to stay before f_jurusansmu_id: ShowBiodata works in this order, and filling
    // the majors needs the school id that the earlier column put into the tag of edtSMU.
    return {
        {"f_telepon", "edtTeleponTinggal", C::Text, {}},
        {"f_hp", "edtHPTinggal", C::Text, {}},
        {"f_namaayah", "edtNamaAyah", C::Text, {}},
        {"f_pekerjaanayah", "cmbPekerjaanAyah", C::Position, {}},
        {"f_keadaanayah", "cmbKeadaanAyah", C::Position, {}},
        {"f_pendidikanayah", "cmbPendidikanAyah", C::Position, {}},
        {"f_namaibu", "edtNamaIbu", C::Text, {}},
        {"f_pekerjaanibu", "cmbPekerjaanIbu", C::Position, {}},
        {"f_keadaanibu", "cmbKeadaanIbu", C::Position, {}},
        {"f_pendidikanibu", "cmbPendidikanIbu", C::Position, {}},
        {"f_kotaorangtua", "edtKotaOrtu", C::LookupId, "kotaortu"},
        {"f_alamatortu", "edtAlamatOrtu", C::Text, {}},
        {"f_norumahortu", "edtNoOrtu", C::Text, {}},
        {"f_kodertortu", "edtRTOrtu", C::Text, {}},
        {"f_koderwortu", "edtRWortu", C::Text, {}},
        {"f_kodeposortu", "edtKodeposOrtu", C::Text, {}},
        {"f_teleponortu", "edtTeleponOrtu", C::Text, {}},
        {"f_emailortu", "edtEmailOrtu", C::Text, {}},
        {"f_smu_id", "edtSMU", C::LookupId, "namasmu"},
        {"f_jurusansmu_id", "cmbJurusanSMU", C::Key, {}},
        {"f_thnlulussmu", "edtThnLulusSMU", C::Text, {}},
        {"f_nemsmu", "edtNilaiNEMSMU", C::Text, {}},
        {"f_pelajarannemsmu", "edtMPNEMSMU", C::Text, {}},
        {"f_jumlahsttb", "edtSTTBNilai", C::Text, {}},
        {"f_pelajaransttbsmu", "edtMPSTTB", C::Text, {}},
        {"f_noijasahsmu", "edtNoIjazahSMU", C::Text, {}},
        {"f_tglijasahsmu", "edtTanggalIjazahSMU", C::Date, {}},
        {"f_statusterdaftarpts", "cmbPindahanPTAsal", C::Position, {}},
        {"f_tahunmasukpts", "edtThnMasukPTAsal", C::Text, {}},
        {"f_nomorijasahpts", "edtNoIjazahPTAsal", C::Text, {}},
        {"f_asalpts_id", "edtNamaPTAsal", C::LookupId, "namapt"},
        {"f_jurusanasalpts_id", "edtJurusanPTAsal", C::LookupId, "namaptjurusan"},
        {"f_nimasalpts", "edtNIMPT", C::Text, {}},
    };
}

BiodataColumns BiodataOfficeColumns(bool shortParams)
{
    BiodataColumns office = {
        {"f_jabatankantor", "edtJabatan", C::Text, {}},
        {"f_pekerjaanlain", "edtPekerjaanLain", C::Text, {}},
        {"f_namakantor", "edtNamaKantor", C::Text, {}},
        {"f_alamatkantor", "edtAlamatKantor", C::Text, {}},
        {"f_teleponkantor", "edtTeleponKantor", C::Text, {}},
        {"f_faxkantor", "edtFaxKantor", C::Text, {}},
    };
    // Cuts the leading "f_", so f_namakantor is bound as :namakantor while the column in the
    // statement keeps its full name. Statement and BindBiodata both ask paramName and so stay in
    // step.
    if (shortParams)
        for (BiodataColumn &c : office)
            c.param = c.column.mid(2);
    return office;
}

BiodataColumns JoinBiodata(std::initializer_list<BiodataColumns> runs)
{
    // The runs are copied in the order given and nothing is merged: a column present in two runs
    // would be named twice in the statement.
    BiodataColumns all;
    for (const BiodataColumns &run : runs)
        all.insert(all.end(), run.begin(), run.end());
    return all;
}

const QString kBiodataProgrammesSql = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi,f_namaprogdi  from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
const QString kBiodataAdmissionPathsSql =
    QStringLiteral("select f_kodejalur,f_namajalur from tbl_jalurmasuk order by f_kodejalur");
const QString kBiodataCampusesSql = QStringLiteral(
    "select f_lokasikampus_id, f_namalokasikampus    from tbl_lokasikampus order by f_lokasikampus_id");

void FillBiodataLists(QWidget *form, std::initializer_list<BiodataList> lists)
{
    for (const BiodataList &list : lists) {
        if (auto *box = component<plat::ColumnComboBox>(form, QString::fromLatin1(list.component))) {
            if (list.columns == 3)
                FillColumnCombo3(box, list.sql, {});
            else
                FillColumnCombo2(box, list.sql, {});
            ShowChosenName(box);
        }
    }
    // The majors get no query here because their rows depend on the school; FillSchoolMajors fills
    // them once a school id is known.
    if (auto *majors = component<plat::ColumnComboBox>(form, QStringLiteral("cmbJurusanSMU")))
        ShowChosenName(majors);
}

QString BiodataInsertSql(const QString &table, const BiodataColumns &columns)
{
    // Both lists grow together, so the nth value belongs to the nth column: f_nama and
    // f_tanggallahir give "(f_nama, f_tanggallahir) VALUES (:f_nama, to_date( :f_tanggallahir
    // ,'DD/MM/YYYY'))".
    QStringList names, values;
    for (const BiodataColumn &c : columns) {
        if (!c.WrittenBy(true))
            continue;
        names << c.column;
        values << valueOf(c);
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString BiodataUpdateSql(const QString &table, const BiodataColumns &columns, const QString &condition)
{
    // The condition is appended as given and must not be empty, as WHERE is written regardless. A
    // parameter that only the condition names, such as :mahasiswa_id, is not set by BindBiodata;
    // the caller binds it.
    QStringList sets;
    for (const BiodataColumn &c : columns)
        if (c.WrittenBy(false))
            sets << c.column + QStringLiteral(" = ") + valueOf(c);
    return QStringLiteral("UPDATE ") + table + QStringLiteral("  SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ") + condition;
}

void ShowBiodataPage(QWidget *form, BiodataPage page)
{
    struct Look {
        const char *name;
        QColor colour;
    };
    // Indexed by the enum's value, so the rows must keep the order of BiodataPage: Histori is 3
    // and takes the fourth row. Each name is also the object name of the page widget.
    static const Look looks[] = {{"Akademik", QColor(255, 255, 0)},
                                 {"Pribadi", QColor(0, 255, 0)},
                                 {"Orangtua", QColor(166, 202, 240)},
                                 {"Histori", QColor(192, 220, 192)}};
    const Look &look = looks[int(page)];
    auto *book = form->findChild<QStackedWidget *>(QStringLiteral("BookCamaru"));
    auto *shown = form->findChild<QWidget *>(QString::fromLatin1(look.name));
    if (!book || !shown)
        return;
    book->setCurrentWidget(shown);
    QPalette pal = shown->palette();
    pal.setColor(QPalette::Window, look.colour);
    shown->setPalette(pal);
}

void FillBiodataFixedLists(QWidget *form)
{
    for (const FixedListFill &l : kFixedLists)
        if (auto *box = component<QComboBox>(form, QString::fromLatin1(l.component)))
            l.fill(box);
}

void ClearBiodataFields(QWidget *form)
{
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        // findChildren goes down into composite widgets too, and the text of these inner edits
        // belongs to the list or picker around them, which gets its own default below.
        if (qobject_cast<QComboBox *>(edit->parentWidget()) || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            continue;  // the line edit inside a list or a date picker
        edit->clear();
    }
    for (QPlainTextEdit *memo : form->findChildren<QPlainTextEdit *>())
        memo->clear();
    if (auto *name = component<QLineEdit>(form, QStringLiteral("edtNama")))
        SetFieldHint(name, QString());
    for (QComboBox *box : form->findChildren<QComboBox *>())
        if (box->count() > 0)
            box->setCurrentIndex(0);
    // Has to follow the loop, which has just put this list on its first item; index 1 is the
    // second item.
    if (auto *history = component<QComboBox>(form, QStringLiteral("cmbPindahanPTAsal")))
        history->setCurrentIndex(kNotRegisteredBefore);
    // The clock is read once for all three dates. 9000 days back is about 24.6 years, 3000 days
    // about 8.2.
    const QDate today = QDate::currentDate();
    if (auto *bought = component<QDateEdit>(form, QStringLiteral("edtTglFormulir")))
        bought->setDate(today);
    if (auto *birth = component<QDateEdit>(form, QStringLiteral("edtTanggalLahir")))
        birth->setDate(today.addDays(-kBirthDaysBack));
    if (auto *diploma = component<QDateEdit>(form, QStringLiteral("edtTanggalIjazahSMU")))
        diploma->setDate(today.addDays(-kDiplomaDaysBack));
}

void FillSchoolMajors(QWidget *form)
{
    auto *majors = component<plat::ColumnComboBox>(form, QStringLiteral("cmbJurusanSMU"));
    auto *school = component<QLineEdit>(form, QStringLiteral("edtSMU"));
    if (!majors || !school)
        return;
    const int schoolId = FieldTag(school);
    if (schoolId == 0)
        return;
    FillColumnCombo3(majors, kSchoolMajors, {{QStringLiteral("smu_id"), schoolId}});
    ShowChosenName(majors);
}

void ShowBiodata(QWidget *form, const plat::Query &q, const BiodataColumns &columns, const QString &idColumn,
                 const QStringList &cutColumns)
{
    // Outside Text the casts below are unchecked, so a column's coding has to fit the class of its
    // component: Position needs a QComboBox, Key a ColumnComboBox, LookupId a QLineEdit and Date a
    // QDateEdit.
    for (const BiodataColumn &c : columns) {
        if (c.component.isEmpty())
            continue;
        QWidget *w = component<QWidget>(form, c.component);
        if (!w)
            continue;
        switch (c.coding) {
        case C::Text:
            if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
                memo->setPlainText(q.field(c.column).asString());
            } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                QString text = q.field(c.column).asString();
                // Only a single-line edit is cut: "87.654" shows as "87.6", while a text of four
                // characters or fewer stays whole.
                if (cutColumns.contains(c.column))
                    text = text.left(kScoreShown);
                edit->setText(text);
            } else if (auto *list = qobject_cast<QComboBox *>(w)) {
                // A text that is not in the list gives index -1, which leaves the list showing no
                // choice.
                list->setCurrentIndex(list->findText(q.field(c.column).asString()));
            }
            break;
        case C::Position:
            SelectByCode(static_cast<QComboBox *>(w), int(q.field(c.column).asInteger()));
            break;
        case C::Key:
            if (c.column == QLatin1String("f_jurusansmu_id"))
                FillSchoolMajors(form);  // the school's majors before the stored one is chosen
            SelectColumnComboByKey(static_cast<plat::ColumnComboBox *>(w), q.field(c.column).asString());
            break;
        case C::LookupId:
            // Name and id come from two columns of the row: the edit shows the name, and the tag
            // keeps the id that BindBiodata later writes.
            static_cast<QLineEdit *>(w)->setText(q.field(c.nameField).asString());
            SetFieldTag(w, int(q.field(c.column).asInteger()));
            break;
        case C::Date:
            // A QDateEdit has no empty state, so a null date leaves the picker on the date it had.
            if (const QDate d = dateOf(q, c.column); d.isValid())
                static_cast<QDateEdit *>(w)->setDate(d);
            break;
        case C::Server:
        case C::Login:
        case C::Literal:
            break;
        }
    }
    // The hint carries the id of the loaded row until ClearBiodataFields empties it.
    if (auto *name = component<QLineEdit>(form, QStringLiteral("edtNama")))
        SetFieldHint(name, q.field(idColumn).asString());
}

void BindBiodata(QWidget *form, plat::Query &q, const BiodataColumns &columns, bool insert)
{
    for (const BiodataColumn &c : columns) {
        if (!c.WrittenBy(insert))
            continue;
        // A column whose component is missing is still bound, because the statement names its
        // parameter: Position and LookupId send 0, while Text, Key and Date leave the value unset
        // and end as an empty string below.
        QWidget *w = c.component.isEmpty() ? nullptr : component<QWidget>(form, c.component);
        QVariant value;
        switch (c.coding) {
        case C::Text:
            if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                value = memo->toPlainText();
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                value = edit->text();
            else if (auto *list = qobject_cast<QComboBox *>(w))
                value = list->currentText();
            break;
        case C::Position:
            value = w ? ChosenCode(static_cast<QComboBox *>(w)) : 0;
            break;
        case C::Key:
            if (w)
                value = static_cast<plat::ColumnComboBox *>(w)->columnText(0);
            break;
        case C::LookupId:
            value = w ? FieldTag(w) : 0;
            break;
        case C::Date:
            // Has to match the mask that valueOf writes into to_date: 5 March 2004 is sent as
            // "05/03/2004". In a Qt format MM is the month and mm the minutes.
            if (w)
                value = static_cast<QDateEdit *>(w)->date().toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case C::Server:
        case C::Literal:
            continue;
        case C::Login:
            // The column name decides here: f_komputer gets the computer name, any other Login
            // column the user name.
            value = c.column == QLatin1String("f_komputer") ? gComputerName : gUserName;
            break;
        }
        q.param(c.paramName()).setValue(value.isValid() ? value : QVariant(QString()));
    }
}

/*
 * Gives the ticked students of a list one chosen specialisation; the list is picked by programme,
 * intake year and curriculum year. FormCreate fills the programme and intake combos and calls
 * cmbJurusanClick, which fills the curriculum years and passes on to cmbKurikulumClick for the
 * specialisations. The base class TStudentBulkEdit gets the list through ListSql and
 * BindListParams, and the change itself through CheckRun and RunFor.
 */
#include "students/unitEditPeminatanMhs2.h"

#include "core/fillers.h"
#include "core/shell.h"
#include "platform/columncombo.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/stringgrid.h"

#include <QComboBox>
#include <QLabel>

TfrmEditPeminatanMhs2 *frmEditPeminatanMhs2 = nullptr;

namespace {
// The filter adds :kurikulum to the shared list statement, so BindListParams has to bind that name
// besides programme and intake. The combo hands over text, which passes through cint2 before the
// comparison.
const QString kSpecialisationEditList = TStudentBulkEdit::CurriculumListSql(QStringLiteral("f_kurikulum = cint2(:kurikulum) "));
const QString kSpecialisationEditUpdate =
    QStringLiteral("update tbl_mahasiswa set f_peminatan_id = :peminatan_id where f_mahasiswa_id = :mahasiswa_id");
} // namespace

TfrmEditPeminatanMhs2::TfrmEditPeminatanMhs2(QWidget *parent)
    : TStudentBulkEdit(WithCurriculumColumns({.objectName = QStringLiteral("frmEditPeminatanMhs2"),
                                              .caption = QStringLiteral("Edit Konsentrasi Mahasiswa"),
                                              .runCaption = QStringLiteral("&Proses Ganti Peminatan"),
                                              .changed = QStringLiteral("PEMINATAN")}),
                       parent),
      m_instance(frmEditPeminatanMhs2, this)
{
    cmbKurikulum = new QComboBox;
    cmbKurikulum->setObjectName(QStringLiteral("cmbKurikulum"));
    cmbKonsentrasi = new plat::ColumnComboBox;
    cmbKonsentrasi->setObjectName(QStringLiteral("cmbKonsentrasi"));
    cmbKonsentrasi->setMinimumWidth(200);
    AddFilter(QStringLiteral("Jurusan"), cmbJurusan);
    AddFilter(QStringLiteral("Angkatan"), cmbAngkatan);
    AddFilter(QStringLiteral("Kurikulum"), cmbKurikulum);
    AddValue(QStringLiteral("Konsentrasi"), cmbKonsentrasi);
    // QComboBox emits activated for a user's choice, not for a change made by code. That is why
    // FormCreate and cmbJurusanClick call the next handler themselves after filling a combo.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmEditPeminatanMhs2::cmbJurusanClick);
    plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, [this] { cmbThakadClick(); });
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, &TfrmEditPeminatanMhs2::cmbKurikulumClick);
}

void TfrmEditPeminatanMhs2::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    fotoMhs->setPixmap(Shell().defaultPhoto());
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the name
    FillYearCombo(cmbAngkatan);
    cmbJurusanClick();
}

// A programme change refills the years and the specialisations together, so the list never
// offers another programme's specialisation.
void TfrmEditPeminatanMhs2::cmbJurusanClick()
{
    // Years come first, because cmbKurikulumClick reads the year now current in cmbKurikulum. In
    // the other order the specialisations would be looked up with the former programme's year.
    FillCurriculumYears(cmbKurikulum, ProgrammeKey());
    cmbKurikulumClick();
    ResetGrid();
}

void TfrmEditPeminatanMhs2::cmbKurikulumClick()
{
    FillSpecialisations(cmbKonsentrasi, ProgrammeKey(), cmbKurikulum->currentText());
}

QString TfrmEditPeminatanMhs2::ListSql() const { return kSpecialisationEditList; }

void TfrmEditPeminatanMhs2::BindListParams(plat::Query &q) const
{
    q.param(QStringLiteral("progdi_id")).setValue(ProgrammeKey());
    q.param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
    q.param(QStringLiteral("kurikulum")).setValue(cmbKurikulum->currentText());
}

bool TfrmEditPeminatanMhs2::CheckRun()
{
    // Index -1 means that nothing is chosen, and RunFor would then have no row to take column 0
    // from. The refusal is an exception, not a false result.
    if (cmbKonsentrasi->currentIndex() < 0)
        throw plat::Error(QStringLiteral("Konsentrasi Belum Dipilih"));
    return true;
}

void TfrmEditPeminatanMhs2::RunFor(const QString &studentId)
{
    ExecuteStatement(kSpecialisationEditUpdate, {{QStringLiteral("peminatan_id"), cmbKonsentrasi->columnText(0)},
                           {QStringLiteral("mahasiswa_id"), studentId}});
}

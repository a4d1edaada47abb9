/*
 * Adapts TStudentBulkEdit to moving students to another curriculum year. The constructor supplies
 * captions, columns and selectors, ListSql and BindListParams describe which students are listed,
 * and RunFor moves a single one through a server function. Changing any selector empties the list,
 * so ticks do not carry over to a different choice.
 */
#include "students/unitEditPeminatanMhs.h"

#include "core/fillers.h"
#include "core/shell.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QComboBox>
#include <QLabel>

TfrmEditPeminatanMhs *frmEditPeminatanMhs = nullptr;

namespace {
// Adds the class list condition to the base's list query; its :daftarkelas_id is filled in
// BindListParams together with the programme and the cohort.
const QString kSpecialisationList = TStudentBulkEdit::CurriculumListSql(QStringLiteral(" f_daftarkelas_id   = :daftarkelas_id"));
const QString kMove = QStringLiteral("select fn_proseskurikulummahasiswa(cint8(:mahasiswa_id), cint2(:kurikulumbaru))");
} // namespace

TfrmEditPeminatanMhs::TfrmEditPeminatanMhs(QWidget *parent)
    : TStudentBulkEdit(WithCurriculumColumns({.objectName = QStringLiteral("frmEditPeminatanMhs"),
                                              .caption = QStringLiteral("Edit Kurikulum Mahasiswa"),
                                              .runCaption = QStringLiteral("&Proses Ganti Kurikulum"),
                                              .changed = QStringLiteral("KURIKULUM")}),
                       parent),
      m_instance(frmEditPeminatanMhs, this)
{
    cmbDaftarKelas = new plat::ColumnComboBox;
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(160);
    cmbKurikulum = new QComboBox;
    cmbKurikulum->setObjectName(QStringLiteral("cmbKurikulum"));
    // cmbJurusan and cmbAngkatan are used without being created here, so they must exist once the
    // base constructor is done.
    AddFilter(QStringLiteral("Jurusan"), cmbJurusan);
    AddFilter(QStringLiteral("Program Perkuliahan"), cmbDaftarKelas);
    AddFilter(QStringLiteral("Angkatan"), cmbAngkatan);
    AddValue(QStringLiteral("Kurikulum Baru"), cmbKurikulum);
    // The programme has its own handler because the curriculum years on offer depend on it; the
    // other boxes only empty the list.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmEditPeminatanMhs::cmbJurusanClick);
    // A new year, class list or cohort empties the list: the year is chosen before the ticks.
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, [this] { cmbThakadClick(); });
    plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, [this] { cmbThakadClick(); });
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, [this] { cmbThakadClick(); });
}

void TfrmEditPeminatanMhs::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    fotoMhs->setPixmap(Shell().defaultPhoto());
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the name
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillYearCombo(cmbAngkatan);
    // Called by hand, since filling a box does not emit activated. It needs the programme box
    // filled first, because the years are looked up by its key.
    cmbJurusanClick();
}

void TfrmEditPeminatanMhs::cmbJurusanClick()
{
    FillCurriculumYears(cmbKurikulum, ProgrammeKey());
    ResetGrid();
}

QString TfrmEditPeminatanMhs::ListSql() const { return kSpecialisationList; }

// The names must match the placeholders of ListSql. The cohort goes over as the text shown, the
// programme and class list as keys.
void TfrmEditPeminatanMhs::BindListParams(plat::Query &q) const
{
    q.param(QStringLiteral("progdi_id")).setValue(ProgrammeKey());
    q.param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
    q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->chosenKey());
}

// Handles one student per call and reads the new year from the box each time.
void TfrmEditPeminatanMhs::RunFor(const QString &studentId)
{
    // The answer is not read: the reloaded list shows the year each student now has.
    CallServerFunction(kMove, {{QStringLiteral("mahasiswa_id"), studentId},
                               {QStringLiteral("kurikulumbaru"), cmbKurikulum->currentText()}});
}

/*
 * Builds the programme and year lists of a header row and fills the years from the chosen
 * programme. No signal is connected here, so the owner has to call FillYears after a programme
 * choice.
 */
#include "curriculum/curriculumheader.h"

#include "core/fillers.h"
#include "core/headerpanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The programme is bound; both lists are put in reverse row order by the filler.
const QString kHeaderProgrammeYears = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = :progdi_id order by f_kurikulum desc");
// Ascending here becomes newest first once the filler reverses it: 2016, 2020 is listed as 2020,
// 2016.
const QString kHeaderAllYears = QStringLiteral("select f_kurikulum from tbl_kurikulum order by f_kurikulum  ");
} // namespace

TCurriculumHeader::TCurriculumHeader(QWidget *parent, QHBoxLayout *row, ProgrammeFiller filler)
    : m_filler(filler ? filler : &FillProgdiComboForUser)
{
    row->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), parent));
    cmbJurusan = new plat::ColumnComboBox(parent);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(220);
    row->addWidget(cmbJurusan);
    row->addWidget(MakePanelLabel(QStringLiteral("Kurikulum"), parent));
    cmbKurikulum = new QComboBox(parent);
    cmbKurikulum->setObjectName(QStringLiteral("cmbKurikulum"));
    cmbKurikulum->setMinimumWidth(80);
    row->addWidget(cmbKurikulum);
}

void TCurriculumHeader::FillProgrammes()
{
    m_filler(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the programme's name, whichever filler
    FillYears();
}

// Without a programme the list stays empty, and Year() then returns an empty string.
void TCurriculumHeader::FillYears()
{
    cmbKurikulum->clear();
    if (!HasProgramme())
        return;
    FillComboFromSql(cmbKurikulum, kHeaderProgrammeYears, {{QStringLiteral("progdi_id"), ProgrammeId()}});
    if (cmbKurikulum->count() == 0)
        FillComboFromSql(cmbKurikulum, kHeaderAllYears);
}

QString TCurriculumHeader::Year() const { return cmbKurikulum->currentText(); }

// The button must still exist when work returns or throws, because the guard's destructor enables
// it through the plain pointer.
void RunWithButtonDisabled(QPushButton *button, const std::function<void()> &work)
{
    struct Reenable {
        QPushButton *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{button};
    button->setEnabled(false);
    work();
}

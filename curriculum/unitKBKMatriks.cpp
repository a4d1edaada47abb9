/*
 * Builds the grid in which a programme's competences are ticked against elements A to E, and
 * stores the ticks. The constructor gives the base screen its list query and adds one tick column
 * per element, a save button and a legend. Saving maps those same five columns to the parameters
 * of one UPDATE per competence. The column order, the field numbers and the legend therefore have
 * to stay in step.
 */
#include "curriculum/unitKBKMatriks.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmKBKMatriks *frmKBKMatriks = nullptr;

namespace {
const QString kMatrixList = QStringLiteral(
    "SELECT * FROM v_kbkmatrikselemen WHERE f_progdi_id = :progdi_id  ORDER BY f_kodekbk, f_nomorurut ");
// Every parameter name here must equal one built in btnSimpanClick, apart from :id, which picks
// the competence.
const QString kMatrixSave = QStringLiteral(
    "UPDATE tbl_kbk SET  f_matriks_elemen_1 = :matriks_elemen_1 , f_matriks_elemen_2 = :matriks_elemen_2 , "
    "f_matriks_elemen_3 = :matriks_elemen_3 , f_matriks_elemen_4 = :matriks_elemen_4 , f_matriks_elemen_5 = "
    ":matriks_elemen_5  WHERE f_kbk_id = :id");
const QString kLegend = QStringLiteral(
    "A = Landasan Kepribadian\nB = Penguasaan Ilmu dan Ketrampilan\nC = Kemampuan Berkarya\n"
    "D = Sikap dan Perilaku dalam Berkarya\nE = Pemahaman Kaidah Berkehidupab Bermasyarakat");
const char *const kElements[5] = {" A ", " B ", " C ", " D ", " E "};
} // namespace

TfrmKBKMatriks::TfrmKBKMatriks(QWidget *parent)
    : TKbkScreen(QStringLiteral("centang pada kolom elemen yang bersesuaian dengan kompetensinya"), kMatrixList, parent),
      m_instance(frmKBKMatriks, this)
{
    setObjectName(QStringLiteral("frmKBKMatriks"));
    setWindowTitle(QStringLiteral("Matriks Kompetensi vs Elemen Kompetensi"));
    // Adds the columns from ColElementA onwards, since i + 1 is the field number: i = 0 shows " A
    // " from f_matriks_elemen_1, i = 4 shows " E " from f_matriks_elemen_5.
    for (int i = 0; i < 5; ++i)
        AddTickColumn(QString::fromLatin1(kElements[i]), QStringLiteral("f_matriks_elemen_%1").arg(i + 1));
    btnSimpan = AddButton(QStringLiteral("btnSimpan"), QStringLiteral("&Simpan"), &TfrmKBKMatriks::btnSimpanClick);

    LMDGroupBox1 = new QGroupBox(QStringLiteral("Elemen Kompetensi"));
    LMDGroupBox1->setObjectName(QStringLiteral("LMDGroupBox1"));
    // Readable on the panel's dark band.
    QPalette light = LMDGroupBox1->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    LMDGroupBox1->setPalette(light);
    auto *legend = new QVBoxLayout(LMDGroupBox1);
    legend->setContentsMargins(6, 2, 6, 4);
    LMDLabel1 = new QLabel(kLegend, LMDGroupBox1);
    LMDLabel1->setObjectName(QStringLiteral("LMDLabel1"));
    LMDLabel1->setPalette(light);
    legend->addWidget(LMDLabel1);
    AddPanelWidget(LMDGroupBox1);
}

void TfrmKBKMatriks::btnSimpanClick()
{
    QList<TickParam> ticks;
    for (int i = 0; i < 5; ++i)
        ticks.append({ColElementA + i, QStringLiteral("matriks_elemen_%1").arg(i + 1)});
    SaveTickRows(Grid, ColNoUrut, btnSimpan, kMatrixSave, ticks);
    // An empty list has no first data row to return to.
    if (!Grid->isEmptyList())
        Grid->setCurrentCell(ColNoUrut, Grid->fixedRows());
}

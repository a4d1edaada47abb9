/*
 * Common base of the windows that list students and change the ticked ones in one run. The
 * constructor builds the header, grid and optional parts from a Member description, and derived
 * windows add their filters and values to it. Browsing clears the grid, runs the derived window's
 * query and loads the rows; a run checks, asks, visits the ticked rows and loads the list again.
 * The grid holds the working state: the student id sits in a hidden column and is what the run
 * passes on. The column enum, titles and field list must agree in order.
 */
#include "students/studentbulkedit.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "core/recordphoto.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "students/unitMahasiswaStatusAkademikBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The word goes in twice: KURIKULUM gives "UPDATE KURIKULUM LAMA MAHASISWA MENJADI KURIKULUM
// BARU".
QString BulkRunQuestion(const QString &what)
{
    return QStringLiteral("PROSES INI UNTUK MELAKUKAN UPDATE ") + what + QStringLiteral(" LAMA MAHASISWA MENJADI ") + what +
           QStringLiteral(" BARU \n\n  JANGAN MENEKAN APAPUN SELAMA PROSES SEDANG BERLANGSUNG , JIKA ANDA INGIN MELANJUTKAN "
                          "KLIK OK ");
}

void FillCurriculumYears(QComboBox *box, const QString &progdiId)
{
    // The filler puts each row first, so the years read oldest to newest.
    FillComboFromSql(box,
                     QStringLiteral("select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = :progdi_id order by "
                                    "f_kurikulum desc"),
                     {{QStringLiteral("progdi_id"), progdiId}});
}

void FillSpecialisations(plat::ColumnComboBox *box, const QString &progdiId, const QString &kurikulum)
{
    // The curriculum year is passed as text, hence the cint2 around its parameter.
    FillColumnCombo3(box,
                     QStringLiteral("select f_peminatan_id, f_kodeminat, f_namaminat  from tbl_peminatan where f_progdi_id = "
                                    ":progdi_id and f_kurikulum = cint2(:kurikulum) order by f_kodeminat"),
                     {{QStringLiteral("progdi_id"), progdiId}, {QStringLiteral("kurikulum"), kurikulum}});
}

TStudentBulkEdit::TStudentBulkEdit(const Member &member, QWidget *parent) : QWidget(parent), m_member(member)
{
    // Closing the window also deletes it, so pointers to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(member.objectName);
    setWindowTitle(member.caption);

    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    // The programme and cohort boxes are created here but placed in no layout; AddFilter can place
    // them in the order the window wants.
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(220);
    cmbAngkatan = new QComboBox(front);
    cmbAngkatan->setObjectName(QStringLiteral("cmbAngkatan"));
    cekAll = MakePanelCheckBox(QStringLiteral("cekAll"), QStringLiteral("Pilih Mahasiswa"), front);
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), front);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), front);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));

    // Two rows over the picture: what to list, then the run and the list's own buttons.
    m_filters = new QHBoxLayout;
    // AddFilter counts on this stretch being the last item of the row.
    m_filters->addStretch(1);
    // The row from MakeHeaderPanel must lie directly in a vertical layout. Inserting at its index
    // pushes it down, so the filters end up above it.
    auto *outer = qobject_cast<QVBoxLayout *>(row->parent());
    outer->insertLayout(outer->indexOf(row), m_filters);
    m_actions = row;
    // Without a run caption, GroupBox1, btnProses and m_values stay null, and AddValue must not be
    // called.
    if (!member.runCaption.isEmpty()) {
        GroupBox1 = new QGroupBox(front);
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        GroupBox1->setPalette(cekAll->palette());
        m_values = new QHBoxLayout(GroupBox1);
        m_values->setContentsMargins(6, 2, 6, 2);
        btnProses = new QPushButton(member.runCaption, GroupBox1);
        btnProses->setObjectName(QStringLiteral("btnProses"));
        m_values->addWidget(btnProses);
        row->addWidget(GroupBox1);
        plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TStudentBulkEdit::btnProsesClick);
    }
    row->addWidget(cekAll);
    row->addWidget(btnBrowse);
    row->addStretch(1);
    row->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSortOnTitleClick(true);  // renumbers column 0 after each sort
    Grid->setBanding(true);
    Grid->setRowSelect(true);
    Grid->setColumnEditable(ColPilih);  // the tick box only
    Grid->setCanEditHook([](int col, int /*row*/) { return col == ColPilih; });
    const QList<int> left = member.leftAligned;
    // The hook holds its own copy of the column list. Row 0, the titles, is centred even in
    // left-aligned columns.
    Grid->setAlignmentHook([left](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && left.contains(col)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    if (member.rowHeight > 0)
        Grid->setDefaultRowHeight(member.rowHeight);

    auto *body = new QHBoxLayout;
    body->addWidget(Grid, 1);
    if (member.photos) {
        fotoMhs = new QLabel(this);
        fotoMhs->setObjectName(QStringLiteral("fotoMhs"));
        fotoMhs->setFixedSize(150, 200);
        fotoMhs->setScaledContents(true);
        body->addWidget(fotoMhs, 0, Qt::AlignTop);
        plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &TStudentBulkEdit::GridSelectCell);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addLayout(body, 1);

    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TStudentBulkEdit::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TStudentBulkEdit::btnKeluarClick);
    // clicked is not emitted by setChecked, so setting the box from code leaves the ticks in the
    // grid alone.
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TStudentBulkEdit::cekAllClick);
}

TStudentBulkEdit::Member TStudentBulkEdit::WithCurriculumColumns(Member member)
{
    // Replaces whatever titles, fields and alignment the caller had set. The own fields follow the
    // enum from ColOwn = 5: f_kurikulum goes to column 5, fn_peminatan to 6 and fn_statusaktifmhs
    // to 7, matching the titles at those positions.
    member.titles = {QStringLiteral("No"),   QStringLiteral("ID MHS"),    QStringLiteral("PILIH"),
                     QStringLiteral("NIM"),  QStringLiteral("NAMA"),      QStringLiteral("KURIKULUM"),
                     QStringLiteral("PEMINATAN"), QStringLiteral("STATUS AKADEMIK")};
    member.ownFields = {QStringLiteral("f_kurikulum"), QStringLiteral("fn_peminatan"), QStringLiteral("fn_statusaktifmhs")};
    member.leftAligned = {ColNama, ColPeminatan};
    member.photos = true;
    return member;
}

QString TStudentBulkEdit::CurriculumListSql(const QString &filter)
{
    // The filter is pasted in after "and", so it must be a complete condition: an empty one breaks
    // the statement, and one with "or" needs its own brackets. The function columns have no alias
    // and are read under the function's name, as WithCurriculumColumns lists them.
    return QStringLiteral(" SELECT f_mahasiswa_id, f_npm, f_foto, f_nama, fn_peminatan(f_peminatan_id),  f_kurikulum , "
                          "fn_statusaktifmhs(f_statusaktif)  from tbl_mahasiswa_shadow where  f_progdi_id   = :progdi_id  "
                          "and f_angkatan = :angkatan and ") +
           filter + QStringLiteral(" order by f_npm ");
}

void TStudentBulkEdit::AddFilter(const QString &caption, QWidget *control)
{
    QWidget *front = Image1->parentWidget();
    control->setParent(front);
    // With just the stretch in the row the count is 1, so the label goes to 0 and the control to
    // 1; the next pair starts at 2. Calls thus appear from left to right.
    const int at = m_filters->count() - 1;  // before the stretch
    m_filters->insertWidget(at, MakePanelLabel(caption, front));
    m_filters->insertWidget(at + 1, control);
}

void TStudentBulkEdit::AddAction(QWidget *control)
{
    control->setParent(Image1->parentWidget());
    // Inserting right before cekAll keeps several added controls in the order of their calls.
    m_actions->insertWidget(m_actions->indexOf(cekAll), control);
}

void TStudentBulkEdit::AddValue(const QString &caption, QWidget *control)
{
    control->setParent(GroupBox1);
    const int at = m_values->indexOf(btnProses);
    m_values->insertWidget(at, MakePanelLabel(caption, GroupBox1));
    m_values->insertWidget(at + 1, control);
}

QString TStudentBulkEdit::ProgrammeKey() const { return cmbJurusan->chosenKey(); }

void TStudentBulkEdit::ResetGrid()
{
    plat::GridUpdate batch(Grid);
    Grid->initList(m_member.titles);
    Grid->setFixedCols(1);
    Grid->setCellVerticalAlignment(Qt::AlignVCenter);
    Grid->setRowHeight(0, m_member.titleHeight > 0 ? m_member.titleHeight : 30);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
    Grid->setCurrentCell(ColNIM, 1);
}

void TStudentBulkEdit::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The destructor enables the button again even when LoadStudents throws. Until then it is
    // disabled, so a second click cannot start another load.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadStudents();
}

void TStudentBulkEdit::LoadStudents()
{
    // Comes before the programme check and the query, so a missing choice or a failed query leaves
    // an empty list, not the students of an earlier choice.
    ResetGrid();
    const QString programme = cmbJurusan->columnText(0);
    if (programme.isEmpty() || programme == QLatin1String("0"))
        return;  // no programme chosen, or the joint programme, which has no students of its own
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(ListSql());
    BindListParams(*q);
    q->open();
    // Photos are stored by NIM while the query is still open, and GridSelectCell later shows them
    // from there. A window with photos must therefore select f_npm and f_foto in its ListSql.
    if (m_member.photos) {
        const int nim = q->fieldIndex(QStringLiteral("f_npm"));
        const int foto = q->fieldIndex(QStringLiteral("f_foto"));
        for (int r = 0; r < q->rowCount(); ++r)
            CacheStudentPhoto(q->text(r, nim), q->bytes(r, foto));
    }
    // Columns ColNo and ColPilih have no field: the numbering and the tick boxes below fill them.
    // Own field i goes to column 5 + i.
    std::vector<plat::GridField> fields{{ColId, "f_mahasiswa_id"}, {ColNIM, "f_npm"}, {ColNama, "f_nama"}};
    for (int i = 0; i < m_member.ownFields.size(); ++i)
        fields.emplace_back(ColOwn + i, m_member.ownFields.at(i));
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, fields);
    q->close();
    if (!Grid->isEmptyList())
        Grid->setCheckBoxColumn(ColPilih);
    if (m_member.titleHeight > 0)
        Grid->setRowHeight(0, m_member.titleHeight);
    else
        Grid->autoSizeRows(5);
    Grid->autoSizeColumns(20);
    Grid->hideColumn(ColId);
    Grid->numberRows();
}

void TStudentBulkEdit::cekAllClick()
{
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColPilih, cekAll->isChecked());
}

void TStudentBulkEdit::GridSelectCell(int /*col*/, int row)
{
    // Without a photo label, on the title row or on a row without a NIM, the picture is left as it
    // is.
    if (!fotoMhs || row < 1)
        return;
    const QString nim = Grid->cell(ColNIM, row).trimmed();
    if (!nim.isEmpty())
        ShowCachedStudentPhoto(fotoMhs, nim);
}

void TStudentBulkEdit::VisitTicked(const std::function<void(const QString &studentId)> &run)
{
    for (int r = 1; r < Grid->rowCount(); ++r) {
        const QString id = Grid->cell(ColId, r);
        // Rows without an id are not students, so the first one ends the visit.
        if (id.isEmpty())
            break;
        if (!Grid->isChecked(ColPilih, r))
            continue;
        Grid->setCurrentCell(ColNIM, r);
        // Lets the selection be drawn before the write starts. The id was read beforehand, so the
        // write is for the row whose tick was checked.
        QCoreApplication::processEvents();
        run(id);
    }
}

void TStudentBulkEdit::ConfirmAndRun(const QString &question,
                                     const std::function<void(const QString &studentId)> &run)
{
    if (plat::dialogs().confirm(QStringLiteral("Confirm"), question))
        VisitTicked(run);
    // Back to the first row before the reload, which also follows a Cancel. An exception from the
    // run skips both.
    Grid->setCurrentCell(ColNIM, 1);
    QCoreApplication::processEvents();
    LoadStudents();
}

void TStudentBulkEdit::btnProsesClick()
{
    // A failed check ends here, before the question is asked or anything is written.
    if (!CheckRun())
        return;
    ConfirmAndRun(BulkRunQuestion(m_member.changed), [this](const QString &id) { RunFor(id); });
}

#include "transcripts/transcriptheader.h"

#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/activationfocus.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

namespace transcriptheader {
// Which window opened the student lookup with each code.
QHash<quint8, QPointer<TTranscriptStudentWindow>> &openers()
{
    static QHash<quint8, QPointer<TTranscriptStudentWindow>> o;
    return o;
}
} // namespace transcriptheader

TranscriptInfoRow InfoField(const QString &key, const QString &field)
{
    return {key, [field](const plat::Query &q) { return q.field(field).asString(); }};
}

std::vector<TranscriptInfoRow> StudentInfoRows(const QString &ipkField)
{
    return {InfoField(QStringLiteral("ANGKATAN"), QStringLiteral("f_angkatan")),
            InfoField(QStringLiteral("KONSENTRASI"), QStringLiteral("fn_peminatan")),
            InfoField(QStringLiteral("NIRM"), QStringLiteral("f_nirm")),
            InfoField(QStringLiteral("DOSEN PA"), QStringLiteral("fn_namadosen")),
            InfoField(QStringLiteral("KURIKULUM"), QStringLiteral("f_kurikulum")),
            InfoField(QStringLiteral("STATUS AKADEMIK"), QStringLiteral("fn_statusaktifmhs")),
            {QStringLiteral("IPK"), [ipkField](const plat::Query &q) { return TextLeft(q.field(ipkField).asString(), 4); }},
            InfoField(QStringLiteral("JALUR MASUK"), QStringLiteral("fn_jalurmasuk")),
            {QStringLiteral("SALDO AKHIR"),
             [](const plat::Query &q) { return FormatThousands(q.field(QStringLiteral("fn_saldoakhir")).asString()); }}};
}

TTranscriptStudentWindow::TTranscriptStudentWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

TTranscriptStudentWindow::~TTranscriptStudentWindow() = default;

void TTranscriptStudentWindow::RegisterLookupCode(quint8 code)
{
    RegisterLookupAction(Lookup::Student, code, [code](const LookupPick &pick) {
        TTranscriptStudentWindow *w = transcriptheader::openers().value(code);
        if (w && w->m_c.nim)
            w->m_c.nim->setText(pick.number);
    });
}

void TTranscriptStudentWindow::Bind(const Controls &c, quint8 lookupCode, const QString &columns,
                                    std::vector<TranscriptInfoRow> rows, const QStringList &help)
{
    m_c = c;
    plat::focusOnActivation(this, c.nim);
    m_lookupCode = lookupCode;
    m_columns = columns;
    m_rows = std::move(rows);
    m_help = help;

    plat::StringGrid *box = c.box;
    const int count = int(m_rows.size());
    box->setFixedRows(1);
    box->setFixedCols(0);
    box->setAutoNumber(false);
    box->setSortOnTitleClick(false);
    box->setBanding(false);
    box->initList({QStringLiteral("INFORMASI"), QStringLiteral("KETERANGAN")});
    box->setDefaultRowHeight(20);
    box->setSelectionMode(QAbstractItemView::NoSelection);
    box->setFocusPolicy(Qt::NoFocus);
    box->setRowCount(1 + count);
    for (int r = 1; r <= count; ++r) {
        box->setRowHeight(r, -1);
        box->setCell(0, r, m_rows[size_t(r - 1)].key);
    }
    box->setColumnAlignment(0, Qt::AlignLeft);
    box->setColumnAlignment(1, Qt::AlignLeft);
    box->setRowHeight(0, 24);
    box->setColWidth(0, 150);
    box->setColWidth(1, 260);
    box->setMinimumHeight(24 + 20 * count + 2 * box->frameWidth() + 4);

    // Upper-case input: what is typed shows and is sent in capitals.
    plat::connectGuarded(c.nim, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = m_c.nim->cursorPosition();
            m_c.nim->setText(upper);
            m_c.nim->setCursorPosition(pos);
        }
    });
    using Self = TTranscriptStudentWindow;
    plat::connectGuarded(c.nim, &QLineEdit::textChanged, this, &Self::edtNIMChange);
    plat::connectGuarded(c.nim, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(c.daftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(c.search, &QAbstractButton::clicked, this, &Self::btnSearchMHSClick);
    plat::connectGuarded(c.keluar, &QAbstractButton::clicked, this, &Self::btnKeluarClick);
    if (c.browse)
        plat::connectGuarded(c.browse, &QAbstractButton::clicked, this, &Self::btnBrowseClick);
    if (c.help)
        plat::connectGuarded(c.help, &QAbstractButton::clicked, this, &Self::SpeedButton1Click);
}

void TTranscriptStudentWindow::FormCreate()
{
    m_c.foto->setPixmap(Shell().defaultPhoto());
    ClearStudent();
    m_c.image->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(m_c.jurusan);
    FillClassComboForUser(m_c.daftarKelas);
    m_c.jurusan->setDisplayColumn(2);
    m_c.daftarKelas->setDisplayColumn(1);
    if (m_c.thakad)
        FillAcademicYearCombo(m_c.thakad);
    if (m_c.perkuliahan)
        FillLectureKinds(m_c.perkuliahan);
    cmbDaftarKelasClick();
}

void TTranscriptStudentWindow::cmbDaftarKelasClick()
{
    // The period fields show the active period of the class list's semester system.
    if (m_c.semester) {
        const QString kind = m_c.daftarKelas->columnText(2);
        FillSemesterCombo(m_c.semester, kind);
        m_c.semester->setDisplayColumn(1);
        SelectActiveSemester(m_c.semester, kind);
        SelectActiveLectureKind(m_c.perkuliahan, kind);
        SelectActiveYear(m_c.thakad, kind);
    }
    ResetLists();
}

void TTranscriptStudentWindow::FormActivate() { m_c.nim->setFocus(); }


void TTranscriptStudentWindow::edtNIMKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadStudent();
}

void TTranscriptStudentWindow::edtNIMChange() { ClearStudent(); }

void TTranscriptStudentWindow::btnSearchMHSClick()
{
    transcriptheader::openers().insert(m_lookupCode, this);
    OpenLookup(Lookup::Student, m_lookupCode);
}

void TTranscriptStudentWindow::btnBrowseClick()
{
    m_c.browse->setEnabled(false);
    struct Enable {
        QAbstractButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{m_c.browse};
    LoadStudent();
}

void TTranscriptStudentWindow::SpeedButton1Click() { Shell().showShortHelp(m_help.join(QLatin1Char('\n'))); }

QString TTranscriptStudentWindow::StudentId() const { return FieldHint(m_c.nama); }

QString TTranscriptStudentWindow::InfoValue(int row) const { return m_c.box->cell(1, row); }

void TTranscriptStudentWindow::SetInfoValue(int row, const QString &value) { m_c.box->setCell(1, row, value); }

QString TTranscriptStudentWindow::ProgdiId() const { return m_c.jurusan->columnText(0); }
QString TTranscriptStudentWindow::DaftarKelasId() const { return m_c.daftarKelas->columnText(0); }
QString TTranscriptStudentWindow::Thakad() const { return m_c.thakad ? m_c.thakad->currentText() : QString(); }
QString TTranscriptStudentWindow::SemesterCode() const { return m_c.semester ? m_c.semester->columnText(0) : QString(); }
int TTranscriptStudentWindow::Perkuliahan() const { return m_c.perkuliahan ? m_c.perkuliahan->currentIndex() + 1 : 0; }

void TTranscriptStudentWindow::ClearStudent()
{
    m_c.foto->setPixmap(Shell().defaultPhoto());
    ResetLists();
    m_c.nama->clear();
    SetFieldHint(m_c.nama, QString());
    plat::GridUpdate update(m_c.box);
    for (int r = 1; r <= int(m_rows.size()); ++r)
        m_c.box->setCell(1, r, QString());
}

void TTranscriptStudentWindow::LoadStudent()
{
    const QString typed = m_c.nim->text();
    if (typed.trimmed().isEmpty())
        return;
    {
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q,
                  QStringLiteral(" select tbl_mahasiswa.f_mahasiswa_id, tbl_mahasiswa.f_npm, tbl_mahasiswa.f_nama, "
                                 "tbl_mahasiswa.f_foto, ")
                      + m_columns + QStringLiteral(" from ") + StudentSource()
                      + QStringLiteral(" where f_npm = :npm and f_daftarkelas_id = :daftarkelas_id "
                                       "and tbl_mahasiswa.f_progdi_id = :progdi_id "),
                  studentParams(typed));
        if (q->isEmpty()) {
            q->close();
            ShowMessageBox(QStringLiteral("Tidak Ada Mahasiswa Dalam Jurusan Terpilih Dengan NIM :") + typed
                               + QStringLiteral("\r\nPeriksa Filter Jurusan & Program Perkuliahan ...  "),
                           0);
            m_c.nim->setFocus();
            return;
        }
        m_c.nama->setText(q->field(QStringLiteral("f_nama")).asString());
        SetFieldHint(m_c.nama, q->field(QStringLiteral("f_mahasiswa_id")).asString());
        {
            plat::GridUpdate update(m_c.box);
            for (int r = 1; r <= int(m_rows.size()); ++r)
                m_c.box->setCell(1, r, m_rows[size_t(r - 1)].value(*q));
            m_c.box->autoSizeColumn(1, 10);
        }
        StudentFound(*q);
        showPhoto(q->field(QStringLiteral("f_npm")).asString(), q->field(QStringLiteral("f_foto")).asBytes());
    }
    LoadLists();
}

SqlParamList TTranscriptStudentWindow::studentParams(const QString &nim) const
{
    SqlParamList params{{QStringLiteral("npm"), nim},
                        {QStringLiteral("daftarkelas_id"), DaftarKelasId()},
                        {QStringLiteral("progdi_id"), ProgdiId()}};
    AddStudentParams(params);
    return params;
}

void TTranscriptStudentWindow::showPhoto(const QString &nim, const QByteArray &photo)
{
    // The cached file is named by the row's own NIM, never by what was typed; what was
    // written is what shows (a file of at most 500 bytes shows the default photo).
    CacheStudentPhoto(nim, photo);
    const QPixmap cached = CachedPhoto(StudentPhotoPath(nim));
    if (!cached.isNull())
        m_c.foto->setPixmap(cached);
    else
        ShowPhoto(m_c.foto, photo);
}

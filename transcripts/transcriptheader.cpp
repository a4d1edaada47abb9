/*
 * Gives a transcript window its student search and its load statement. Bind stores the lookup
 * code, column list and help lines and wires the controls, so it must run before a search or a
 * load. Any change of the number, typed or set in code, clears the loaded student. The load takes
 * its SQL from StudentSql and the values from StudentParams, and the parameter names in the two
 * must agree.
 */
#include "transcripts/transcriptheader.h"

#include "core/shell.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"

#include <QAbstractButton>
#include <QLineEdit>

std::vector<StudentInfoRow> StudentInfoRows(const QString &ipkField)
{
    std::vector<StudentInfoRow> rows = StudentRecordRows();
    rows.push_back(GpaField(ipkField));
    rows.push_back(InfoField(QStringLiteral("JALUR MASUK"), QStringLiteral("fn_jalurmasuk")));
    rows.push_back(AmountField(QStringLiteral("SALDO AKHIR"), QStringLiteral("fn_saldoakhir")));
    return rows;
}

TTranscriptStudentWindow::TTranscriptStudentWindow(QWidget *parent) : TStudentHeaderWindow(parent) {}

TTranscriptStudentWindow::~TTranscriptStudentWindow() = default;

void TTranscriptStudentWindow::Bind(const Controls &c, quint8 lookupCode, const QString &columns,
                                    std::vector<StudentInfoRow> rows, const QStringList &help)
{
    BindHeader(c, std::move(rows), 150);
    m_lookupCode = lookupCode;
    m_columns = columns;
    m_help = help;

    // Upper-case input: what is typed shows and is sent in capitals.
    QLineEdit *nim = c.nim;
    plat::connectGuarded(nim, &QLineEdit::textEdited, this, [nim](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText puts the cursor at the end, so the position is saved and restored for typing
            // in the middle of a number. It does not emit textEdited, so this handler does not
            // call itself, but it does emit textChanged, so edtNIMChange runs for the capital form
            // too.
            const int pos = nim->cursorPosition();
            nim->setText(upper);
            nim->setCursorPosition(pos);
        }
    });
    using Self = TTranscriptStudentWindow;
    plat::connectGuarded(nim, &QLineEdit::textChanged, this, &Self::edtNIMChange);
    plat::connectGuarded(c.search, &QAbstractButton::clicked, this, &Self::btnSearchMHSClick);
    // Browse and help may be null on a form; the number field and the search button may not.
    if (c.browse)
        plat::connectGuarded(c.browse, &QAbstractButton::clicked, this, &Self::btnBrowseClick);
    if (c.help)
        plat::connectGuarded(c.help, &QAbstractButton::clicked, this, &Self::SpeedButton1Click);
}

void TTranscriptStudentWindow::edtNIMChange() { ClearStudent(); }

void TTranscriptStudentWindow::btnSearchMHSClick()
{
    // The editor and its block-request variant share their code: the target lives while this
    // window's lookup is open, so the pick comes back to the window that opened it.
    LookupTargets opening;
    opening.field(Lookup::Student, m_lookupCode, headerControls().nim, PickText::Number, PickId::None);
    OpenLookup(Lookup::Student, m_lookupCode);
}

void TTranscriptStudentWindow::SpeedButton1Click() { Shell().showShortHelp(m_help.join(QLatin1Char('\n'))); }

QString TTranscriptStudentWindow::StudentSql() const
{
    // The column list is placed behind a comma, so it must not be empty. f_npm and
    // f_daftarkelas_id stand unqualified in the where clause, so a joined source must not bring
    // columns of the same names.
    return QStringLiteral(" select tbl_mahasiswa.f_mahasiswa_id, tbl_mahasiswa.f_npm, tbl_mahasiswa.f_nama, "
                          "tbl_mahasiswa.f_foto, ")
           + m_columns + QStringLiteral(" from ") + StudentSource()
           + QStringLiteral(" where f_npm = :npm and f_daftarkelas_id = :daftarkelas_id "
                            "and tbl_mahasiswa.f_progdi_id = :progdi_id ");
}

SqlParamList TTranscriptStudentWindow::StudentParams(const QString &nim) const
{
    SqlParamList params{{QStringLiteral("npm"), nim},
                        {QStringLiteral("daftarkelas_id"), DaftarKelasId()},
                        {QStringLiteral("progdi_id"), ProgdiId()}};
    AddStudentParams(params);
    return params;
}

#pragma once
// The student header of every one-student transcript window (editor, conversion of one
// student, transcript prints): programme and class list, the NIM with its lookup, the name
// holding the loaded student's id in its hint, the information box, the photo, load and reset.
// A window names its controls, its information rows and the statement's extra columns, and
// fills its own lists after a load.

#include "core/periodchoices.h"  // SqlParamList

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
namespace plat {
class ColumnComboBox;
class Query;
class StringGrid;
}

// One row of the information box: its key and the value a found student gives it.
struct TranscriptInfoRow {
    QString key;
    std::function<QString(const plat::Query &q)> value;
};

// An information value straight from a field of the student statement.
TranscriptInfoRow InfoField(const QString &key, const QString &field);
// The rows the editor and the one-student conversion show, "ANGKATAN" to "SALDO AKHIR"; the
// GPA (its first four characters) from `ipkField`.
std::vector<TranscriptInfoRow> StudentInfoRows(const QString &ipkField);

class TTranscriptStudentWindow : public QWidget {
    Q_OBJECT
public:
    ~TTranscriptStudentWindow() override;

    virtual void FormCreate();
    void FormActivate();
    virtual void cmbDaftarKelasClick();
    void edtNIMKeyPress(int key);
    void edtNIMChange();
    void btnSearchMHSClick();
    void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void SpeedButton1Click();

    // The header load: nothing for an empty NIM; a student of another programme or class list
    // is reported and nothing changes; else the header, the photo, then the window's lists.
    void LoadStudent();
    // Any change of the NIM: default photo, empty lists, no student.
    virtual void ClearStudent();

    // The loaded student's id (the hint of the name); empty while none is loaded.
    QString StudentId() const;
    // Information box rows count from 1 like the window shows them.
    QString InfoValue(int row) const;
    void SetInfoValue(int row, const QString &value);

    QString ProgdiId() const;
    QString DaftarKelasId() const;
    QString Thakad() const;
    QString SemesterCode() const;
    int Perkuliahan() const;

    // Registers the student lookup's code: a pick goes to the window that opened the lookup
    // with it (any window of this kind), as its NIM.
    static void RegisterLookupCode(quint8 code);

protected:
    struct Controls {
        QLabel *image = nullptr;
        plat::ColumnComboBox *jurusan = nullptr;
        plat::ColumnComboBox *daftarKelas = nullptr;
        QComboBox *thakad = nullptr;             // the period fields, where the window has them
        plat::ColumnComboBox *semester = nullptr;
        QComboBox *perkuliahan = nullptr;
        QLineEdit *nim = nullptr;
        QAbstractButton *search = nullptr;
        QAbstractButton *browse = nullptr;       // where the window has "&Browse"
        QLabel *nama = nullptr;
        QLabel *foto = nullptr;
        plat::StringGrid *box = nullptr;
        QAbstractButton *keluar = nullptr;
        QAbstractButton *help = nullptr;         // SpeedButton1, where the window has it
    };

    // The header controls of a Designer form that names them as the windows do (Image1,
    // cmbJurusan, cmbDaftarKelas, edtNIM, btnSearchMHS, edtNama, fotoMhs, btnKeluar); the period
    // combos, "&Browse", the help button and the information box where the form has them.
    template <class Form>
    static Controls ControlsOf(Form *f)
    {
        Controls c;
        c.image = f->Image1;
        c.jurusan = f->cmbJurusan;
        c.daftarKelas = f->cmbDaftarKelas;
        c.nim = f->edtNIM;
        c.search = f->btnSearchMHS;
        c.nama = f->edtNama;
        c.foto = f->fotoMhs;
        c.keluar = f->btnKeluar;
        if constexpr (requires { f->cmbThakad; }) {
            c.thakad = f->cmbThakad;
            c.semester = f->cmbSemester;
            c.perkuliahan = f->cmbPerkuliahan;
        }
        if constexpr (requires { f->btnBrowse; })
            c.browse = f->btnBrowse;
        if constexpr (requires { f->SpeedButton1; })
            c.help = f->SpeedButton1;
        if constexpr (requires { f->BoxKeterangan; })
            c.box = f->BoxKeterangan;
        return c;
    }

    explicit TTranscriptStudentWindow(QWidget *parent = nullptr);
    // After the layout: the controls, the lookup code, the statement's columns besides
    // f_mahasiswa_id, f_npm, f_nama and f_foto, the information rows and the help lines.
    void Bind(const Controls &controls, quint8 lookupCode, const QString &columns,
              std::vector<TranscriptInfoRow> rows, const QStringList &help = {});

    // The window's lists: filled after a load, emptied by a reset.
    virtual void LoadLists() {}
    virtual void ResetLists() {}
    // What the student statement reads from: the student table, or the student table joined
    // with more (columns of tbl_mahasiswa that could clash are qualified by the load).
    virtual QString StudentSource() const { return QStringLiteral("tbl_mahasiswa"); }
    // Parameters the window's own columns use, beside :npm, :daftarkelas_id and :progdi_id.
    virtual void AddStudentParams(SqlParamList &params) const { Q_UNUSED(params); }
    // A student was found: name, id and information values are set and the statement's row
    // is still open; the photo and the lists follow.
    virtual void StudentFound(const plat::Query &q) { Q_UNUSED(q); }

private:
    void showPhoto(const QString &nim, const QByteArray &photo);
    SqlParamList studentParams(const QString &nim) const;

    Controls m_c;
    quint8 m_lookupCode = 0;
    QString m_columns;
    std::vector<TranscriptInfoRow> m_rows;
    QStringList m_help;
};

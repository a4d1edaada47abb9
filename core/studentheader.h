#pragma once
// The student header of the one-student windows (KRS entry, view and restore; the transcript
// editor, one student's conversion and the transcript prints): programme, class list and
// period choices, the NIM, the name, the photo and the information box, and the load of one
// student by NIM. A window names its controls and its information rows, says which statement
// finds the student, and does its own work in the hooks.

#include "core/periodchoices.h"  // SqlParamList

#include <QString>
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
struct StudentInfoRow {
    QString key;
    std::function<QString(const plat::Query &q)> value;
};

// An information value straight from a field of the student statement.
StudentInfoRow InfoField(const QString &key, const QString &field);
// An amount, with thousands separators.
StudentInfoRow AmountField(const QString &key, const QString &field);
// The GPA as the box shows it: the first four characters of `field`.
StudentInfoRow GpaField(const QString &field);
// The rows the KRS and transcript boxes open with, "ANGKATAN" to "STATUS AKADEMIK".
std::vector<StudentInfoRow> StudentRecordRows();

class TStudentHeaderWindow : public QWidget {
    Q_OBJECT
public:
    ~TStudentHeaderWindow() override;

    virtual void FormCreate();
    // The period fields move to the active period of the class list's semester system, then
    // the choice hook runs.
    virtual void cmbDaftarKelasClick();
    void edtNIMKeyPress(int key);
    void FormActivate();
    void btnKeluarClick() { close(); }

    // Nothing for an empty NIM; a student of another programme (or class list) is reported and
    // nothing changes; else the name, the information box, the photo, then the window's lists.
    virtual void LoadStudent();
    // Default photo (where the window clears it), empty lists, no student.
    virtual void ClearStudent();

    // The loaded student's id and NIM (as stored); empty while none is loaded.
    QString StudentId() const { return m_studentId; }
    QString StudentNim() const { return m_nim; }
    // Information box rows count from 1 like the window shows them.
    QString InfoValue(int row) const;
    void SetInfoValue(int row, const QString &value);

    // The current choices as the statements bind them; empty (0) for a field the window lacks.
    QString ProgdiId() const;
    QString DaftarKelasId() const;
    // A window without a class list works in the general semester system.
    QString SemesterSystem() const;
    QString Thakad() const;
    QString SemesterCode() const;
    int Perkuliahan() const;

protected:
    struct HeaderControls {
        QLabel *image = nullptr;
        plat::ColumnComboBox *jurusan = nullptr;
        plat::ColumnComboBox *daftarKelas = nullptr;  // none: the student is found in the programme alone
        QComboBox *thakad = nullptr;                  // the period fields, where the window has them
        plat::ColumnComboBox *semester = nullptr;
        QComboBox *perkuliahan = nullptr;
        QLineEdit *nim = nullptr;
        QLabel *nama = nullptr;
        QLabel *foto = nullptr;
        plat::StringGrid *box = nullptr;
        QAbstractButton *browse = nullptr;            // where the window has "&Browse"
        QAbstractButton *keluar = nullptr;
    };

    // The header controls of a Designer form that names them as the windows do (Image1,
    // cmbJurusan, edtNIM, edtNama, fotoMhs, btnKeluar); the class list, the period combos,
    // "&Browse" and the information box (BoxKeterangan) where the form has them.
    template <class Form>
    static void HeaderControlsOf(Form *f, HeaderControls &c)
    {
        c.image = f->Image1;
        c.jurusan = f->cmbJurusan;
        c.nim = f->edtNIM;
        c.nama = f->edtNama;
        c.foto = f->fotoMhs;
        c.keluar = f->btnKeluar;
        if constexpr (requires { f->BoxKeterangan; })
            c.box = f->BoxKeterangan;
        if constexpr (requires { f->cmbDaftarKelas; })
            c.daftarKelas = f->cmbDaftarKelas;
        if constexpr (requires { f->cmbThakad; }) {
            c.thakad = f->cmbThakad;
            c.semester = f->cmbSemester;
            c.perkuliahan = f->cmbPerkuliahan;
        }
        if constexpr (requires { f->btnBrowse; })
            c.browse = f->btnBrowse;
    }

    explicit TStudentHeaderWindow(QWidget *parent = nullptr);
    // After the layout: the controls, the information rows and the width of their keys.
    void BindHeader(const HeaderControls &controls, std::vector<StudentInfoRow> rows, int keyWidth);
    const HeaderControls &headerControls() const { return m_h; }

    // The student statement and its parameters for the typed NIM; it reads at least
    // f_mahasiswa_id, f_npm, f_nama, f_foto and the information rows' fields.
    virtual QString StudentSql() const = 0;
    virtual SqlParamList StudentParams(const QString &nim) const = 0;
    // A student was found: name, id and information values are set and the statement's row
    // is still open; the photo and the lists follow.
    virtual void StudentFound(const plat::Query &q) { Q_UNUSED(q); }
    // The window's lists: filled after a load (the wait cursor gone), emptied by a reset.
    virtual void LoadLists() {}
    virtual void ResetLists() {}
    // After the class list's period was chosen.
    virtual void ChoiceChanged() { ResetLists(); }
    // Whether choosing a class list moves year, semester and lecture kind to its active period.
    virtual bool FollowsActivePeriod() const { return true; }
    // What clearing does to the photo: the default photo, or keep the last one.
    virtual bool ClearsPhoto() const { return true; }

    // "&Browse" is disabled while it loads.
    void LoadWithBrowseDisabled();

private:
    void showPhoto(const QByteArray &photo);

    HeaderControls m_h;
    std::vector<StudentInfoRow> m_rows;
    QString m_studentId;
    QString m_nim;
};

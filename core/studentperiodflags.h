#pragma once
// The small modal windows that set or reset per-period flags of one student (the KRS
// dispensation, the KRS print and validation reset, the exam-card dispensation): the student
// by NIM alone (typed or from the student lookup), the period on the semester system of his
// class list, and the flags of the chosen period read and written through the server's status
// function. A window states its notice, what it shows of the student and of the flags, and its
// buttons.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
namespace plat {
class ColumnComboBox;
class Query;
}

class TStudentPeriodFlagsDialog : public QDialog {
    Q_OBJECT
public:
    virtual void FormCreate();
    virtual void ClearStudent();
    void edtSearchChange() { ClearStudent(); }
    void edtSearchKeyPress(int key);
    void LoadStudent();
    void cmbThakadClick() { ShowStatus(); }
    void btnKeluarClick() { close(); }
    // Reads the flags of the chosen period into the window, only while a student is shown.
    void ShowStatus();

    // The loaded student's id; empty while none is loaded.
    QString StudentId() const { return m_studentId; }
    // The semester system of the loaded student's class list ("A" while none is loaded).
    QString SemesterSystem() const { return m_system; }

protected:
    struct Controls {
        QPlainTextEdit *memoInfo;
        QLineEdit *edtSearch;
        QLineEdit *edtNIM;
        QLineEdit *edtNama;
        QComboBox *cmbThakad;
        plat::ColumnComboBox *cmbSemester;
        QComboBox *cmbPerkuliahan;
    };
    struct Member {
        QString notice;         // the text under "PERHATIAN : "
        QString notFound;       // the message before the typed NIM when no student has it
        QString extraColumns;   // read with the student: ", fn_x(f_mahasiswa_id) as x"
    };

    template <class Form>
    static Controls ControlsOf(Form *f)
    {
        return {.memoInfo = f->memoInfo,
                .edtSearch = f->edtSearch,
                .edtNIM = f->edtNIM,
                .edtNama = f->edtNama,
                .cmbThakad = f->cmbThakad,
                .cmbSemester = f->cmbSemester,
                .cmbPerkuliahan = f->cmbPerkuliahan};
    }

    explicit TStudentPeriodFlagsDialog(QWidget *parent = nullptr);
    // After the layout is set up.
    void Bind(const Controls &controls, const Member &member);

    // The flags of the chosen period into the window's fields.
    virtual void ShowFlags() = 0;
    // The loaded row's extra columns (Member::extraColumns).
    virtual void StudentLoaded(const plat::Query & /*q*/) {}

    // The display texts of the flags `codes` of the chosen period, in that order; empty texts
    // when no student has the typed NIM.
    QStringList ReadFlags(const QList<int> &codes) const;
    // Sets the flags `codes` of the loaded student's chosen period to `value` in one
    // statement; nothing without a loaded student.
    void SetFlags(const QList<int> &codes, int value);

private:
    Controls m_c{};
    Member m_member;
    QString m_studentId;
    QString m_system = QStringLiteral("A");
};

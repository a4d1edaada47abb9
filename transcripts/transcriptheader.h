#pragma once
// The student header as every one-student transcript window has it (editor, conversion of one
// student, transcript prints): the student lookup under the window's code, the NIM typed in
// capitals with any change resetting the window, "&Browse" and the help button, and the student
// statement from the window's columns.

#include "core/studentheader.h"

#include <QStringList>

class QAbstractButton;

// The rows the editor and the one-student conversion show, "ANGKATAN" to "SALDO AKHIR"; the
// GPA (its first four characters) from `ipkField`.
std::vector<StudentInfoRow> StudentInfoRows(const QString &ipkField);

class TTranscriptStudentWindow : public TStudentHeaderWindow {
    Q_OBJECT
public:
    ~TTranscriptStudentWindow() override;

    void edtNIMChange();
    void btnSearchMHSClick();
    void btnBrowseClick() { LoadWithBrowseDisabled(); }
    void SpeedButton1Click();

protected:
    struct Controls : HeaderControls {
        QAbstractButton *search = nullptr;
        QAbstractButton *help = nullptr;  // SpeedButton1, where the window has it
    };

    // The header controls of a Designer form that names them as the windows do, with
    // btnSearchMHS and, where the form has it, SpeedButton1.
    template <class Form>
    static Controls ControlsOf(Form *f)
    {
        Controls c;
        HeaderControlsOf(f, c);
        c.search = f->btnSearchMHS;
        if constexpr (requires { f->SpeedButton1; })
            c.help = f->SpeedButton1;
        return c;
    }

    explicit TTranscriptStudentWindow(QWidget *parent = nullptr);
    // After the layout: the controls, the lookup code, the statement's columns besides
    // f_mahasiswa_id, f_npm, f_nama and f_foto, the information rows and the help lines.
    void Bind(const Controls &controls, quint8 lookupCode, const QString &columns,
              std::vector<StudentInfoRow> rows, const QStringList &help = {});

    // What the student statement reads from: the student table, or the student table joined
    // with more (columns of tbl_mahasiswa that could clash are qualified by the load).
    virtual QString StudentSource() const { return QStringLiteral("tbl_mahasiswa"); }
    // Parameters the window's own columns use, beside :npm, :daftarkelas_id and :progdi_id.
    virtual void AddStudentParams(SqlParamList &params) const { Q_UNUSED(params); }

    QString StudentSql() const override;
    SqlParamList StudentParams(const QString &nim) const override;

private:
    quint8 m_lookupCode = 0;
    QString m_columns;
    QStringList m_help;
};

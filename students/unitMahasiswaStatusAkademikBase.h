#pragma once
// What the three academic-status windows share: the header with programme and class list, the
// student found by exact NIM within them (with photo), and the student's status history.

#include "lookup/lookupregistry.h"

#include <QWidget>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

// The programme and class-list filters show the chosen item's name.
void ShowChosenNames(plat::ColumnComboBox *programmes, plat::ColumnComboBox *classLists);

// Shows a dialog of these windows modally, centred on the desktop.
void ShowModalCentred(QWidget *dialog);

// Sets the academic status of the student's period through the server (the status dialogs'
// one write); answers the server's refusal, empty when it was stored.
QString SaveAcademicStatus(const QString &studentId, const QString &thakad, const QString &semester,
                           int perkuliahan, int status);

class TMahasiswaStatusAkademikBase : public QWidget {
    Q_OBJECT
public:
    ~TMahasiswaStatusAkademikBase() override;

    // History grid columns
    enum { ColNo, ColId, ColThakad, ColSemester, ColPerkuliahan, ColStatus, ColCount };

    QLabel *Image1;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QLineEdit *edtNIM;
    QToolButton *btnSearchMHS;
    QLineEdit *edtNama;  // its hint holds the chosen student's id
    QGroupBox *FotoBox;
    QLabel *fotoMhs;
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    virtual void FormCreate();
    void FormClose() { close(); }
    void ResetGrid();
    void ClearStudent();
    void FindStudent();
    void LoadHistory();

    void cmbDaftarKelasClick() { ResetGrid(); }
    void edtNIMChange();
    void edtNIMKeyPress(int key);
    void btnSearchMHSClick();
    void btnBrowseClick();
    void btnKeluarClick() { close(); }

    // The chosen student's id; empty while none is chosen.
    QString StudentId() const;
    // The semester system of the chosen class list ("A" ...).
    QString SemesterSystem() const;
    // The history row id of the grid's current row; empty on the empty list.
    QString CurrentHistoryId() const;

protected:
    TMahasiswaStatusAkademikBase(quint8 callerCode, const QString &objectName, const QString &caption,
                                 QWidget *parent = nullptr);
    // A button of the window's own, beside "&Browse".
    QPushButton *AddButton(const QString &name, const QString &caption);
    // A hint line under the student.
    QLabel *AddHint(const QString &name, const QString &text);
    void showEvent(QShowEvent *event) override;

private:
    quint8 m_callerCode;
    LookupTargets m_lookups;
    QHBoxLayout *m_buttons;
    QWidget *m_studentArea;
};

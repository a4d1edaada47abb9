#pragma once
// The tracer-study questionnaire: the numbered questions with their kind, choices and whether
// they are asked; added and edited in a dialog, their choices in another, moved up and down,
// deleted while no alumnus has answered them, and the active ones printed.

#include "core/editoropening.h"
#include "core/forminstance.h"

#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
namespace plat {
class ClientDataset;
class Report;
class StringGrid;
}

class TfrmTracerStudy : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTracerStudy(QWidget *parent = nullptr);

    enum { ColNo, ColId, ColPertanyaan, ColKelompok, ColJawaban, ColAktif, ColFlag, ColCount };

    QLabel *Image1;
    QLabel *Label1;
    QPushButton *BitBtn2;    // "&Tambah Questioner Baru"
    QPushButton *Button1;    // "Refresh"
    QPushButton *Button2;    // "&Cetak"
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;
    QMenu *PopupMenu1;
    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate();
    void ResetGrid();
    void LoadQuestions();
    void Button1Click() { LoadQuestions(); }
    void BitBtn2Click();
    void GridKeyDown(int key);
    void GridDblClick();
    void InputEditPilihanjawaban1Click();
    void MoveUp1Click() { moveQuestion(-1); }
    void MoveDown1Click() { moveQuestion(1); }
    void Button2Click();
    void btnKeluarClick() { close(); }

    // The question id of the current row; empty when the row holds none.
    QString SelectedId() const;
    // The question text of the current row.
    QString SelectedQuestion() const;

private:
    void openQuestion(FormMode mode);
    void deleteQuestion();
    void moveQuestion(int direction);

    FormInstance<TfrmTracerStudy> m_instance;
};

extern TfrmTracerStudy *frmTracerStudy;

#pragma once
// The status of one period of the student chosen in the edit window: a new period, or the
// status of the opened row (whose period stays as it is). The opening's key is the opened history
// row, its filter key the student; saved() runs after a write (the window reloads the history).

#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitMahasiswaStatusAkademik1.h"

#include <QDialog>

class TfrmMahasiswaStatusAkademik1 : public QDialog, public Ui::TfrmMahasiswaStatusAkademik1 {
    Q_OBJECT
public:
    TfrmMahasiswaStatusAkademik1(EditorOpening opening, QString semesterSystem, QWidget *parent);

    void FormCreate();
    void LoadHistoryRow();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

private:
    EditorOpening m_opening;
    QString m_semesterSystem;
    QString m_rowId;         // edit mode: the opened row
    bool m_rowGone = false;  // edit mode: the row was deleted meanwhile
    FormInstance<TfrmMahasiswaStatusAkademik1> m_instance;
};

extern TfrmMahasiswaStatusAkademik1 *frmMahasiswaStatusAkademik1;

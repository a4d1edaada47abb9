#pragma once
#include "ui_unitEntriKonversi1.h"

#include <QDialog>

class TfrmTranskrip;

// "Pilih Matakuliah yang akan diproses ...": the active courses of the editor's programme in
// the curricula that apply to its student; the ticked ones join his transcript without a grade.
class TfrmEntriKonversi1 : public QDialog, public Ui::TfrmEntriKonversi1 {
    Q_OBJECT
public:
    explicit TfrmEntriKonversi1(TfrmTranskrip *editor);
    ~TfrmEntriKonversi1() override;

    void FormCreate() { LoadCourses(); }
    void ResetGrid();
    void LoadCourses();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

private:
    TfrmTranskrip *m_editor;
};

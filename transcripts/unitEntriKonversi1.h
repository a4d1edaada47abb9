#pragma once
#include "core/academicperiod.h"
#include "core/editoropening.h"
#include "ui_unitEntriKonversi1.h"

#include <QDialog>

// "Pilih Matakuliah yang akan diproses ...": the active courses of the editor's programme (the
// opening's filter key) in the curricula that apply to its student (the key); the ticked ones
// join his transcript in the editor's period without a grade, then the opening's saved() runs.
class TfrmEntriKonversi1 : public QDialog, public Ui::TfrmEntriKonversi1 {
    Q_OBJECT
public:
    TfrmEntriKonversi1(EditorOpening opening, AcademicPeriod period, QWidget *parent);
    ~TfrmEntriKonversi1() override;

    void FormCreate() { LoadCourses(); }
    void ResetGrid();
    void LoadCourses();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

private:
    EditorOpening m_opening;
    AcademicPeriod m_period;
};

#pragma once
#include "core/refform.h"
#include "curriculum/coursebrowse.h"
#include "curriculum/courserelationscope.h"

class QDateEdit;

// The courses of one programme and curriculum year, the door to all work on one course.
// Courses are added only while the programme's curriculum input window is open.
class TfrmMatakuliah : public TCourseBrowse {
    Q_OBJECT
public:
    explicit TfrmMatakuliah(QWidget *parent = nullptr);

    QPushButton *btnTambah;
    QDateEdit *edtTanggal1;
    QDateEdit *edtTanggal2;
    // 1 while the server's date lies inside the programme's input window.
    int InputWindowOpen = 0;
    // The course dialog's scope from this list, locked outside the input window.
    CourseDialogScope EditScope(FormMode mode);
    // What the prerequisite and identical-course dialogs of the current course are handed.
    CourseRelationScope RelationScope();

    void btnTambahClick();
    void GridKeyDown(int key) override;
    void ReadInputWindow() override;

protected:
    void OpenForColumn(int col) override;

private:
    FormInstance<TfrmMatakuliah> m_instance;
};

extern TfrmMatakuliah *frmMatakuliah;

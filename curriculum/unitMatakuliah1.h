#pragma once
#include "core/editoropening.h"
#include "lookup/lookupregistry.h"
#include "ui_unitMatakuliah1.h"

#include <QDialog>

#include <functional>

// What a course list hands the course dialog: its programme, the course of its current row,
// whether the dialog adds a course or edits that one, whether an existing course keeps its
// code, credits and year (the course list outside the input window), and what to run after a
// write.
struct CourseDialogScope {
    QString programmeId, programmeName, courseId;
    FormMode mode = FormMode::Add;
    bool lockExisting = false;
    std::function<void()> reloadList;  // after an insert, or an update that found no course
    std::function<void()> refreshRow;  // after an update: the list's current row
};

// Adds a course to, or edits a course of, the programme chosen in the course browse. In add
// mode it proposes the code from type, kind, year and specialisation; in edit mode it also
// stores the course's specialisations. The read-only twin shows a course and writes nothing.
class TfrmMatakuliah1 : public QDialog, public Ui::TfrmMatakuliah1 {
    Q_OBJECT
public:
    explicit TfrmMatakuliah1(CourseDialogScope scope);
    ~TfrmMatakuliah1() override;

    // The spin boxes are the edits with their up-down controls.
    QSpinBox *edtSKS;
    QSpinBox *edtSyaratSKSLulus;

    // False when the course to edit has gone (the warning is shown): the dialog is not shown.
    bool FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void cmbKurikulum1Click();
    void cmbJenisMatakuliahClick();  // type and group
    void cmbPilihanClick();
    void GridKonsentrasiCheckBoxClick();
    void SpeedButton1Click();

    void ProposeCourseCode();
    void InitSpecialisationGrid();
    void TickCourseSpecialisations();
    bool HasTickedSpecialisation() const;
    QString SingleTickedSpecialisationCode() const;
    void SaveSpecialisationTicks();

    bool IsReadOnly() const { return m_readOnly; }

protected:
    TfrmMatakuliah1(CourseDialogScope scope, bool readOnly);

private:
    bool isInsert() const;
    bool loadCourse();

    CourseDialogScope m_scope;
    bool m_readOnly;
    QString m_courseId;  // edit mode: the browse row's course
    LookupTargets m_lookups;
};

extern TfrmMatakuliah1 *frmMatakuliah1;

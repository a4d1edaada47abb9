#pragma once
// The programme and curriculum-year choice at the top of the course screens (course browse,
// deletion, equivalence, learning methods): "Jurusan" and "Kurikulum" with their lists.

#include "platform/columncombo.h"

#include <QString>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

class TCurriculumHeader {
public:
    using ProgrammeFiller = void (*)(plat::ColumnComboBox *);

    // Puts the two labelled lists into `row` (of a header panel whose controls are children of
    // `parent`). The programmes come from `filler`: the user's own by default.
    TCurriculumHeader(QWidget *parent, QHBoxLayout *row, ProgrammeFiller filler = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum;

    // The programme list with its first programme chosen, then that programme's years.
    void FillProgrammes();
    // The curriculum years in which the chosen programme has courses, oldest first and chosen;
    // a programme without courses offers every curriculum year, newest first and chosen.
    void FillYears();

    bool HasProgramme() const { return cmbJurusan->itemIndex() >= 0; }
    QString ProgrammeId() const { return cmbJurusan->chosenKey(); }
    QString ProgrammeName() const { return cmbJurusan->columnText(2); }  // with its level
    QString Year() const;

private:
    ProgrammeFiller m_filler;
};

// Runs `work` with the button disabled meanwhile ("&Browse" while the list loads), enabled
// again however the work ends.
void RunWithButtonDisabled(QPushButton *button, const std::function<void()> &work);

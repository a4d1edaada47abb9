/*
 * Fills an applicant screen's year list, selects the year stored in tbl_angkatanpmb and tells a
 * screen to stop when no year is available.
 */
#include "admissions/currentintake.h"

#include "core/fillers.h"
#include "core/helpers.h"

#include <QComboBox>

const QString kIntakeUndefined = QStringLiteral("Angkatan Belum Terdefinisi, Hubungi TEMARO Untuk Perbaikan");

void FillIntakeYears(QComboBox *box)
{
    box->clear();
    FillYearCombo(box);
    SelectCurrentIntake(box);
}

void SelectCurrentIntake(QComboBox *box)
{
    QString year;
    QueryScalar(QStringLiteral("select f_angkatan from tbl_angkatanpmb"), year);
    const int at = box->findText(year.trimmed());
    // An empty list gets index -1, which leaves the current text empty for IntakeMissing() to
    // catch.
    box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
}

bool IntakeMissing(const QComboBox *box)
{
    if (!box->currentText().trimmed().isEmpty())
        return false;
    ShowMessageBox(kIntakeUndefined, 0);
    return true;
}

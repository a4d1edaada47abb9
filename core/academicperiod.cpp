/*
 * Reads an academic period from three selectors, puts one back into them and turns it into named
 * SQL parameters. The year travels as shown text, the semester as its key in column 0 and the
 * lecture kind as its code, so Select looks each value up the way FromSelectors read it.
 */
#include "core/academicperiod.h"

#include "core/fillers.h"
#include "platform/columncombo.h"

#include <QComboBox>

AcademicPeriod AcademicPeriod::FromSelectors(const QComboBox *thakad, const plat::ColumnComboBox *semester,
                                             const QComboBox *perkuliahan)
{
    return {thakad->currentText(), semester->columnText(0), ChosenCode(perkuliahan)};
}

void AcademicPeriod::Select(QComboBox *thakadBox, plat::ColumnComboBox *semesterBox, QComboBox *perkuliahanBox) const
{
    SelectComboByText(thakadBox, thakad);
    SelectColumnComboByKey(semesterBox, semester);
    SelectByCode(perkuliahanBox, perkuliahan);
}

SqlParamList AcademicPeriod::Params() const
{
    return {{QStringLiteral("thakad"), thakad},
            {QStringLiteral("semester"), semester},
            {QStringLiteral("perkuliahan"), perkuliahan}};
}

ShownPeriod ShownPeriod::FromSelectors(const QComboBox *thakad, const plat::ColumnComboBox *semester,
                                       const QComboBox *perkuliahan)
{
    // Column 0 of the semester list gives the code, column 1 the name.
    return {AcademicPeriod::FromSelectors(thakad, semester, perkuliahan), semester->columnText(1),
            perkuliahan->currentText()};
}

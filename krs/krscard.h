#pragma once
// The KRS card of one student and period: the snapshot "rptCetakKRS.cds" of his classes
// (ordered by the name of the first meeting's day, then its time), the template
// "rptCetakKRS.frf" and its 24 variables. The entry windows and the per-cohort list print it;
// each says who the student is, who signs and the print number.

#include "core/academicperiod.h"

#include <QString>

namespace plat {
class ClientDataset;
class Report;
}

struct KrsCardStudent {
    QString id;
    QString nama, nim, nirm, dosen, peminatan;
    QString fakultas;        // programme name with level
    QString namapejabat;     // who signs
    QString nocetakan;       // print number
};

inline const QString kKrsCardCds = QStringLiteral("rptCetakKRS.cds");
inline const QString kKrsCardReport = QStringLiteral("rptCetakKRS.frf");

// Writes the student's class lines of the period to gCdsDir + "rptCetakKRS.cds".
void WriteKrsCardSnapshot(const QString &studentId, const AcademicPeriod &period);
// Loads the snapshot into rows, the template into report, and sets the 24 variables.
void PrepareKrsCard(plat::Report *report, plat::ClientDataset *rows, const KrsCardStudent &student,
                    const ShownPeriod &period);
// The programme head who signs its cards; '' when none.
QString KrsCardSignatory(const QString &progdiId);

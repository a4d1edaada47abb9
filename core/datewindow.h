#pragma once
// The open and close days kept per programme (and period) for the input windows of the
// curriculum and the schedules: the stored row in two date pickers with who stored it, or,
// without a row, a warning and the server's date in both pickers.

#include <QString>

class QDateEdit;
class QLabel;
namespace plat {
class Query;
}

// `q` is open on the window's row (f_batasawal, f_batasakhir, f_username, f_tanggalupdate,
// f_komputer). The label gets three lines: user, "DD/MM/YYYY HH:mm", workstation; it is
// emptied when there is no row. Returns whether there was one.
bool ShowDateWindow(const plat::Query &q, QDateEdit *open, QDateEdit *close, QLabel *lastUpdate,
                    const QString &missingMessage);

#pragma once
// Where an exam's participants sit: the rooms of a class's exam slot, and the seats in each room
// as the seat screen gives them. Each write goes through the query the caller hands in; no
// widgets.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace plat {
class Query;
}

// Replaces the rooms of exam slot `slotId` (tbl_jadwalujianruang), which also clears their seats.
void ReplaceSlotRooms(plat::Query &q, const QString &slotId, const QStringList &roomIds);

// A room row of a slot: the participants it seats, by attendance number from `awal` to `akhir`,
// and the seat of the first, as typed.
struct SeatRange {
    QVariant roomRowId;
    QVariant awal;
    QVariant akhir;
    QVariant firstSeat;
};
// Whether a range seats anyone: one that starts below 1 or runs backwards seats nobody.
bool SeatRangeValid(int awal, int akhir);
// Stores the room's range (before its participants are seated).
void StoreSeatRange(plat::Query &q, const SeatRange &range);
// Opens on `list` the participants (f_krs_id) of class `jadwalId` from attendance number `awal`
// to `akhir` in NIM order: those of the members of a joint class when `joint`.
void OpenSeatParticipants(plat::Query &list, const QString &jadwalId, bool joint, int awal, int akhir);
// Seats the participants open on `list` in room `ruangId`, from seat `firstSeat` on, for the UTS
// when `uts`, else the UAS; one statement each through `seats`.
void SeatListedParticipants(const plat::Query &list, plat::Query &seats, bool uts, int firstSeat,
                            const QString &ruangId);
// Stores the room's range with the number of participants seated there.
void StoreSeatedRoom(plat::Query &q, const SeatRange &range, int participants);

/*
 * Writes exam rooms and seat numbers with bound SQL. ReplaceSlotRooms sets the rooms of a slot.
 * Seating a room then goes from StoreSeatRange through OpenSeatParticipants and
 * SeatListedParticipants to StoreSeatedRoom, which adds the head count. The functions keep no
 * state of their own, so open rows and bound values live in the caller's queries.
 */
#include "exams/examseating.h"

#include "platform/query.h"

namespace {
const QString kSlotRoomsClear = QStringLiteral("delete from tbl_jadwalujianruang where f_jadwalujian_id =:jadwalujian_id");
const QString kSlotRoomAdd = QStringLiteral(
    "insert into tbl_jadwalujianruang (f_jadwalujian_id, f_ruang_id) values (:jadwalujian_id, :ruang)");
// The slice is bound: a range typed into the grid never becomes SQL.
const QString kSeatParticipants = QStringLiteral(
    "select f_krs_id from v_krsmhs where f_jadwal_id = :jadwal_id order by f_npm, f_nama  limit :jumlah offset :lewati");
// The order runs across all member classes together, so attendance numbers form one sequence for
// the joint class, not one per member.
const QString kSeatJointParticipants = QStringLiteral(
    "select f_krs_id from v_krsmhs where f_jadwal_id in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id = "
    ":jadwal_id) order by f_npm, f_nama  limit :jumlah offset :lewati");
const QString kSeatUts = QStringLiteral(
    "update tbl_krs set f_nodudukuts = :noduduk, f_ruanguts = :ruang where f_krs_id = :krs_id");
const QString kSeatUas = QStringLiteral(
    "update tbl_krs set f_nodudukuas = :noduduk, f_ruanguas = :ruang where f_krs_id = :krs_id");
const QString kSeatRoomDone = QStringLiteral(
    " update tbl_jadwalujianruang set f_nodudukawal =:awal , f_nodudukakhir = :akhir, f_nomulaiduduk = :nomulaiduduk, "
    "f_totalpeserta = :peserta  where f_jadwalujianruang_id =:id ");
const QString kSeatRange = QStringLiteral(
    " update tbl_jadwalujianruang set f_nodudukawal =:awal , f_nodudukakhir = :akhir, f_nomulaiduduk = :nomulaiduduk  "
    "where f_jadwalujianruang_id =:id ");

// Binds the four names that kSeatRange and kSeatRoomDone share, so the SQL must be set first. The
// first two values are attendance numbers, while nomulaiduduk is a seat number.
void bindRange(plat::Query &q, const SeatRange &range)
{
    q.bind(QStringLiteral("awal"), range.awal)
        .bind(QStringLiteral("akhir"), range.akhir)
        .bind(QStringLiteral("nomulaiduduk"), range.firstSeat)
        .bind(QStringLiteral("id"), range.roomRowId);
}
} // namespace

// The old rows go first, so an empty roomIds leaves the slot without rooms.
void ReplaceSlotRooms(plat::Query &q, const QString &slotId, const QStringList &roomIds)
{
    q.close();
    q.setSql(kSlotRoomsClear);
    q.bind(QStringLiteral("jadwalujian_id"), slotId);
    q.execute();
    q.setSql(kSlotRoomAdd);
    for (const QString &ruang : roomIds) {
        // Text that is not a number becomes 0 here.
        q.bind(QStringLiteral("jadwalujian_id"), slotId).bind(QStringLiteral("ruang"), ruang.toLongLong());
        q.execute();
    }
}

bool SeatRangeValid(int awal, int akhir) { return awal >= 1 && akhir >= awal; }

void StoreSeatRange(plat::Query &q, const SeatRange &range)
{
    q.close();
    q.setSql(kSeatRange);
    bindRange(q, range);
    q.execute();
}

// The range must satisfy SeatRangeValid: awal 11 and akhir 20 give limit 10 and offset 10, but
// awal 0 would give offset -1. Fewer rows come back when the class ends before akhir.
void OpenSeatParticipants(plat::Query &list, const QString &jadwalId, bool joint, int awal, int akhir)
{
    list.close();
    list.setSql(joint ? kSeatJointParticipants : kSeatParticipants);
    list.bind(QStringLiteral("jadwal_id"), jadwalId)
        .bind(QStringLiteral("jumlah"), akhir - awal + 1)
        .bind(QStringLiteral("lewati"), awal - 1);
    list.open();
}

// The two queries must be different objects, since seats is closed and reused while list is still
// being read. With firstSeat 5, three listed rows get seats 5, 6 and 7; an empty list writes
// nothing.
void SeatListedParticipants(const plat::Query &list, plat::Query &seats, bool uts, int firstSeat, const QString &ruangId)
{
    int seat = firstSeat;
    for (int r = 0; r < list.rowCount(); ++r) {
        seats.close();
        seats.setSql(uts ? kSeatUts : kSeatUas);
        seats.bind(QStringLiteral("krs_id"), list.fieldAt(r, QStringLiteral("f_krs_id")).asString())
            .bind(QStringLiteral("noduduk"), seat++)
            .bind(QStringLiteral("ruang"), ruangId);
        seats.execute();
    }
}

void StoreSeatedRoom(plat::Query &q, const SeatRange &range, int participants)
{
    q.close();
    q.setSql(kSeatRoomDone);
    bindRange(q, range);
    q.bind(QStringLiteral("peserta"), participants);
    q.execute();
}

// The fixed code lists and the year lists. Item texts are stored data of the forms that read
// them back by position, so they stay exactly as they are (trailing blanks included).

#include "core/fillers.h"

#include "core/session.h"

#include <QComboBox>

namespace {

// Both markers are negative so that they cannot collide with a real position. As -1 is taken by
// this one, a FixedList cannot ask for "nothing selected".
constexpr int kSelectLast = -1;
constexpr int kSelectActiveLectureKind = -2;

// One row of the fillers below. Members left out of the braces keep these defaults, so a list
// given by its items alone selects its first item and turns light green.
struct FixedList {
    QStringList items;
    int selected = 0;  // a position, or kSelectLast / kSelectActiveLectureKind
    bool lightGreen = true;
};

// Appends the items (the box is not cleared) and selects as the list says.
void fillFixed(QComboBox *box, const FixedList &list)
{
    // Items go in before the selection, because the last position and the range check in
    // SelectPosition both depend on the box's count.
    box->addItems(list.items);
    int position = list.selected;
    // The markers are turned into positions here. With gActiveLectureKind 2 the second becomes 1,
    // "Pendek"; a kind outside the list ends as no choice.
    if (position == kSelectLast)
        position = box->count() - 1;
    else if (position == kSelectActiveLectureKind)
        position = int(gActiveLectureKind) - 1;
    // Positions count from the top of the whole box, so items already in it would shift what gets
    // selected.
    SelectPosition(box, position);
    if (list.lightGreen)
        SetLightGreenBackground(box);
}

// Both ends are included: numbers(1, 8) gives eight items. A first above last gives an empty list.
QStringList numbers(int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString::number(n);
    return out;
}

// Order matters in both lists, since selection goes by position: kSelectLast lands on "Genap", and
// lecture kind 1 is "Reguler".
const QStringList kOddEven = {"Ganjil", "Genap"};
const QStringList kLectureKinds = {"Reguler", "Pendek", "Susulan"};

// Y, the server's year at the time of filling.
int serverYear()
{
    return ServerNow().date().year();
}

// Both bounds are starting years, so the last item reaches one year further: academicYears(2020,
// 2021) gives "2020/2021" and "2021/2022".
QStringList academicYears(int first, int last)
{
    QStringList out;
    for (int y = first; y <= last; ++y)
        out << QStringLiteral("%1/%2").arg(y).arg(y + 1);
    return out;
}

// Adds and colours only; choosing an item is left to each caller, which must do it afterwards.
void appendYears(QComboBox *box, const QStringList &years)
{
    box->addItems(years);
    SetLightGreenBackground(box);
}

} // namespace

void FillOddEvenCombo(QComboBox *box) { fillFixed(box, {kOddEven, kSelectLast}); }
void FillOddEvenListCombo(QComboBox *box) { fillFixed(box, {kOddEven, kSelectLast}); }
void FillOneToEight(QComboBox *box) { fillFixed(box, {numbers(1, 8), 0, false}); }
void FillOneToFourteen(QComboBox *box) { fillFixed(box, {numbers(1, 14), 0, false}); }
// Position 3 counts from 0: A, B, C, then "D".
void FillGradeLetters(QComboBox *box) { fillFixed(box, {{"A", "B", "C", "D", "E"}, 3, false}); }
void FillIdentityKinds(QComboBox *box) { fillFixed(box, {{"1-KTP", "2-SIM", "3-PASSPOR"}}); }
void FillExamKinds(QComboBox *box)
{
    fillFixed(box, {{"1-UJIAN TENGAH SEMESTER", "2-UJIAN AKHIR SEMESTER"}});
}
void FillCapacityKinds(QComboBox *box)
{
    fillFixed(box, {{"1-KAPASITAS KELAS", "2-KAPASITAS UTS", "3-KAPASITAS UAS"}});
}
// The printed digit equals the position here, so this list needs currentIndex and SelectPosition.
// ChosenCode would turn "1-Aktif" into 2.
void FillAcademicStatus(QComboBox *box)
{
    fillFixed(box, {{"0-Non Aktif", "1-Aktif", "2-Cuti", "3-Lulus", "4-Undur Diri", "5-DO", "6-Non Registrasi",
                     "7-Meninggal Dunia"}});
}
void FillWeekdays(QComboBox *box)
{
    fillFixed(box, {{"1-Senin", "2-Selasa", "3-Rabu", "4-Kamis", "5-Jumat", "6-Sabtu", "7-Minggu"}});
}
void FillStaffKinds(QComboBox *box) { fillFixed(box, {{"1-Pegawai RUVO", "2-Pegawai Negeri"}}); }
void FillLectureKinds(QComboBox *box) { fillFixed(box, {kLectureKinds, kSelectActiveLectureKind}); }
void FillLectureKindsList(QComboBox *box) { fillFixed(box, {kLectureKinds}); }
void FillReligions(QComboBox *box)
{
    fillFixed(box, {{"1-Islam", "2-Katolik", "3-Protestan", "4-Budha", "5-Hindu", "6-Lainnya"}});
}
void FillParentJobs(QComboBox *box)
{
    fillFixed(box, {{"1-Pegawai Negeri", "2-ABRI", "3-Petani", "4-Peg.Swasta", "5-Wiraswasta", "6-Tidak Bekerja",
                     "7-Pensiunan", "8-Lainnya"}});
}
void FillGenders(QComboBox *box) { fillFixed(box, {{"1-Pria", "2-Wanita"}}); }
void FillCitizenships(QComboBox *box) { fillFixed(box, {{"1-WNI", "2-WNA"}}); }
void FillStaffStatus(QComboBox *box)
{
    fillFixed(box, {{"1-Non Edukatif Tetap", "2-Non Edukatif Tidak Tetap", "3-Edu Tetap Purna Waktu",
                     "4-Edu Tetap Purna Waktu & PNS", "5-Edu Tetap Penggal Waktu", "6-Edu Tidak Tetap/Honorer"}});
}
void FillActiveInactive(QComboBox *box) { fillFixed(box, {{"1-Aktif", "2-Tidak Aktif"}}); }
void FillMaritalStatus(QComboBox *box) { fillFixed(box, {{"1-Belum", "2-Menikah", "3-Janda/Duda"}}); }
void FillAcademicRanks(QComboBox *box)
{
    fillFixed(box, {{"0-Tenaga Pengajar", "1-Asisten Ahli ", "2-Lektor", "3-Lektor Kepala", "4-Guru Besar",
                     "6-Lain"}});
}
void FillRegistrationHistory(QComboBox *box)
{
    fillFixed(box, {{"1-Pernah Terdaftar", "2-Tidak Terdaftar", "3-Masih Terdaftar"}});
}
// Printed numbers run from 1 without a gap, so ChosenCode agrees with them: "10 - IVB" sits at
// position 9 and gives 10. A new entry in the middle would shift the codes after it.
void FillCivilServiceGrades(QComboBox *box)
{
    fillFixed(box, {{"1  - IIA", "2  - IIB", "3  - IIC", "4  - IID", "5  - IIIA", "6  - IIIB", "7  - IIIC",
                     "8  - IIID", "9  - IVA", "10 - IVB", "11 - IVC", "12 - IVD", "13 - IVE", "14 - Tanpa Gol"}});
}
void FillEducationLevels(QComboBox *box)
{
    fillFixed(box, {{"1-Tidak Tamat SD", "2-SD", "3-SMP", "4-SMU", "5-Diploma", "6-Sarjana Muda", "7-S1", "8-S2",
                     "9-S3"}});
}
void FillAliveDeceased(QComboBox *box) { fillFixed(box, {{"1-Masih Hidup", "2-Almarhum"}}); }
void FillActivityLevels(QComboBox *box) { fillFixed(box, {{"1-Aktif", "2-Cukup Aktif", "3-Kurang Aktif"}}); }
void FillFundingSources(QComboBox *box)
{
    fillFixed(box, {{"1-OrangTua/Wali", "2-Ikatan Dinas", "3-Sendiri", "4-Beasiswa", "5-Tugas Belajar"}});
}
void FillClassTimes(QComboBox *box) { fillFixed(box, {{"Kuliah Pagi", "Kuliah Sore", "Kuliah Pagi-Sore"}}); }
void FillResidenceKinds(QComboBox *box)
{
    fillFixed(box, {{"1-Asrama ", "2-Asrama Swasta", "3-Sendiri/Kel", "4-Asrama Daerah", "5-Indekos/Sewa"}});
}
// The digits start at 0, so ChosenCode gives one more than the text shows: 1 for "0-BELUM LUNAS".
void FillPaymentStatus(QComboBox *box) { fillFixed(box, {{"0-BELUM LUNAS", "1-LUNAS", "2-SELURUHNYA"}}); }

// Qt reports -1 when nothing is selected, which the addition turns into 0.
int ChosenCode(const QComboBox *box)
{
    return box->currentIndex() + 1;
}

// The inverse of ChosenCode: code 3 selects position 2, which reads back as 3.
void SelectByCode(QComboBox *box, int code)
{
    SelectPosition(box, code - 1);
}

// The range is checked against the items present now, so the box must be filled first. An empty
// box always ends at -1.
void SelectPosition(QComboBox *box, int position)
{
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

// ---- year lists

void FillYearCombo(QComboBox *box)
{
    // Read once, so that the list and the selected year agree even if the year turns in between.
    const int y = serverYear();
    appendYears(box, numbers(gBaseYear, y + 2));
    box->setCurrentIndex(box->findText(QString::number(y)));
}

void FillYearsFrom2015(QComboBox *box)
{
    // The list ends at the server's year, so its last item is that year.
    appendYears(box, numbers(2015, serverYear()));
    SelectPosition(box, box->count() - 1);
}

void FillAcademicYearCombo(QComboBox *box)
{
    appendYears(box, academicYears(gBaseYear, serverYear() + 2));
    SelectPosition(box, box->count() - 4);
    // The active year decides the choice; when it is not among the items, findText gives -1 and
    // nothing stays selected.
    box->setCurrentIndex(box->findText(gActiveAcademicYear));
}

void FillAcademicYearListCombo(QComboBox *box)
{
    appendYears(box, academicYears(gBaseYear, serverYear() + 2));
    // The list ends with Y+2, so counting back from the end, Y+2, Y+1 and Y take the last three
    // places and Y-1 the fourth. For Y = 2024 that is "2023/2024".
    SelectPosition(box, box->count() - 4);
}

void FillAcademicYearsFrom(QComboBox *box, int firstYear)
{
    appendYears(box, academicYears(firstYear, serverYear() + 2));
    // A firstYear beyond Y+2 adds nothing, and an empty box then shows no choice.
    SelectPosition(box, 0);
}

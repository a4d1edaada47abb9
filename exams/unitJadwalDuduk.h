#pragma once
#include "core/forminstance.h"
#include "platform/stringgrid.h"
#include "ui_unitJadwalDuduk.h"

#include <QWidget>

struct SeatRange;

namespace SeatCol {
enum : int {
    No = 0, JadwalId = 1, JadwalUjianRuangId = 2, KodeMk = 3, Kelas = 4, NamaMk = 5, Sks = 6, Mhs = 7,
    AbsenAwal = 8, AbsenAkhir = 9, DudukAwal = 10, Alokasi = 11, Ruang = 12, Kapasitas = 13, Peserta = 14,
    Hari = 15, Jam = 16, Dosen = 17, GabunganId = 18, RuangId = 19, Count = 20
};
}

// Exam seats: one grid row per exam room of each class's slot. The operator types which
// participants (attendance numbers, by NIM and name) sit in the room and the seat of the first;
// their KRS rows get the seat numbers and the room.
class TfrmJadwalDuduk : public QWidget, public Ui::TfrmJadwalDuduk {
    Q_OBJECT
public:
    explicit TfrmJadwalDuduk(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJurusanClick() { InitGrid(); }
    void cmbDaftarKelasClick();
    void btnBrowseClick();
    void btnSimpanClick();
    void btnKeluarClick() { close(); }
    void SpeedButton1Click() { Grid->showFindDialog(); }

    void InitGrid();
    void LoadGrid();
    // Seats the participants of one row's range; false when the range seats nobody.
    bool SeatRoom(int row);
    bool GridCanEditCell(int row, int col) const;
    bool GridCellValidate(int col, int row, QString &value);

private:
    bool rangeComplete(int row) const;
    // The row's typed range, as the seat statements take it.
    SeatRange SeatRangeAt(int row) const;

    FormInstance<TfrmJadwalDuduk> m_instance;
};

extern TfrmJadwalDuduk *frmJadwalDuduk;

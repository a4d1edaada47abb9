#pragma once
#include "core/forminstance.h"
#include "exams/examtimetable.h"
#include "ui_unitJadwalUjian1.h"

#include <QDialog>
#include <QStringList>

// The exam slot of the timetable's current class for the timetable's exam kind: date, times
// and exam rooms. Saving writes the slot through the server, warns of each room clash, and
// rewrites the room rows only when the rooms were touched (which also clears their seats).
class TfrmJadwalUjian1 : public QDialog, public Ui::TfrmJadwalUjian1 {
    Q_OBJECT
public:
    explicit TfrmJadwalUjian1(TExamTimetableList *list, QWidget *parent = nullptr);

    void FormCreate();
    void LoadRoomList();
    void LoadSlot();
    void edtJamMulaiChange();
    void btnTambahRuangClick();
    void btnHapusRuangClick();
    void SamaDenganJadwalKuliahClick();
    void SamaDenganJadwalUjianKelasAClick();
    void btnSimpanClick();
    void btnKeluarClick() { close(); }

    // Room ids at the same index as the visible lists' items.
    QStringList ListRuang1;
    QStringList ListRuangUjian1;
    bool RoomsChanged() const { return m_roomsChanged; }
    QString SlotId() const { return m_slotId; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setOnlyExamRoom(const QString &ruangId, const QString &text);

    TExamTimetableList *m_list;
    ExamTimetableSelection m_sel;
    QString m_slotId;           // the loaded slot's key; empty while the class has none
    quint8 m_sks = 0;
    int m_minutesPerCredit = 50;
    bool m_roomsChanged = false;
    FormInstance<TfrmJadwalUjian1> m_instance;
};

extern TfrmJadwalUjian1 *frmJadwalUjian1;

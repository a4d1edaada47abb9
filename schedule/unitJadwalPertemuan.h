#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitJadwalPertemuan.h"

#include <QDialog>

// The weekly meetings of the schedule selected in the meeting-room list: one meeting ticked at
// a time gets a room once the server found it free; its room cleared; a meeting deleted; and
// the free rooms of a day and time searched.
class TfrmJadwalPertemuan : public QDialog, public Ui::TfrmJadwalPertemuan {
    Q_OBJECT
public:
    // opening: the schedule (key) and its programme (filter key) chosen in the room schedule;
    // its saved runs at every close (the schedule's row is shown again).
    explicit TfrmJadwalPertemuan(EditorOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    void cekFakultasClick();
    void GridCheckBoxClick(int row);
    void btnSimpanClick();
    void btnHapusClick();
    void GridKeyDown(int key);
    void btnCariClick() { SearchFreeRooms(); }
    void btnKeluarClick() { reject(); }
    // Every close: the list's row read again.
    void FormCloseQuery();

    void InitMeetingGrid();
    void InitRoomGrid();
    void LoadMeetingGrid();
    void SearchFreeRooms();

    QString SelectedMeeting() const { return m_meetingId; }
    void done(int result) override;

    enum Col { ColNo, ColId, ColRuang, ColMulai, ColSelesai, ColHari, ColPilih, ColRuangId, ColHariId };

private:
    void resetEntry();
    EditorOpening m_opening;
    QString m_jadwalId;
    QString m_progdiId;
    QString m_meetingId;
    int m_meetingRow = 0;
    FormInstance<TfrmJadwalPertemuan> m_instance;
};

extern TfrmJadwalPertemuan *frmJadwalPertemuan;

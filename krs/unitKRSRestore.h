#pragma once
#include "krs/krsstudent.h"
#include "ui_unitKRSRestore.h"

#include <memory>

// Restore of deleted KRS rows: the student by NIM within a programme with his summary and
// photo, his KRS rows of the period (Delete removes one through the server), and the rows of
// the period the log keeps as deleted; the ticked ones are brought back one server call each.
class TfrmKRSRestore : public TKrsStudentWindow, public Ui::TfrmKRSRestore {
    Q_OBJECT
public:
    // Deleted-rows grid (GridLog) columns.
    enum { LogNo, LogPilih, LogKodeMk, LogKelas, LogNamaMk, LogSks, LogUts, LogUas, LogModel, LogPresentasi, LogTugas,
           LogAbsen, LogNa, LogKomputer, LogUser, LogTglHapus, LogId };

    explicit TfrmKRSRestore(QWidget *parent = nullptr);
    ~TfrmKRSRestore() override;

    void FormCreate() override;
    void SelectPeriod() { cmbJurusanClick(); }
    void btnBrowseClick() { LoadWithBrowseDisabled(); }
    void Button1Click();
    void GridKeyDown(int key);

    void InitLogGrid();
    void LoadLog();

protected:
    bool HasEntryRow() const override { return true; }
    void AfterSizing() override;
    void StudentLoaded() override { LoadLog(); }

private:
    std::unique_ptr<FormInstance<TfrmKRSRestore>> m_instance;
};

extern TfrmKRSRestore *frmKRSRestore;

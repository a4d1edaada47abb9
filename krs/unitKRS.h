#pragma once
#include "krs/krsstudent.h"
#include "lookup/lookupregistry.h"
#include "ui_unitKRS.h"

#include <memory>

namespace plat {
class ClientDataset;
class Report;
}
class TfrmKRSJadwal;
struct KrsPickerScope;
class KrsClassLists;

// Registration of one student: the student by NIM with his summary, his KRS rows of the period
// with the entry row that opens the schedule picker, delete, the UKV charge of each row, and
// the KRS card. Every rule is the server's; the window shows what it answers.
class TfrmKRS : public TKrsStudentWindow, public Ui::TfrmKRS {
    Q_OBJECT
public:
    explicit TfrmKRS(QWidget *parent = nullptr);
    ~TfrmKRS() override;

    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    // This window's state.
    bool gUkvChanged = false;     // a UKV cell was edited and not saved yet
    bool gKrsAddAllowed = false;  // the picker may be opened for the loaded student

    void FormCreate() override;
    void ClearStudent() override;
    void btnBrowseClick();
    void edtNIMChange();
    void btnSearchMHSClick();
    void GridDblClickCell(int col, int row);
    void GridKeyDown(int key);
    bool GridCanEditCell(int col, int row) const;
    plat::CellEditor GridGetEditorType(int col) const;
    bool GridCellValidate(int col, int row, QString &value);
    void btnSimpanClick();
    void SaveUkvCharges();
    void btnCetakClick();
    // The closing question; the window closes whatever the answer.
    void FormCloseQuery();

    // The prerequisite choice the picker reads: 0 "Prasyarat Aktif", 1 "Abaikan Prasyarat".
    int PrerequisiteChoice() const;
    // The picker of this window, created for one opening.
    virtual TfrmKRSJadwal *CreatePicker();
    // What the picker is handed: this window's student, choices and reload.
    KrsPickerScope PickerScope();
    void InitGrid() override;

    static constexpr int kKodeMkCol = 2;

protected:
    // The bypass window is built on this one under its own name.
    struct Bypass {};
    TfrmKRS(Bypass, QWidget *parent);

    void AdmissionAnswered(const QString &admission) override;
    bool HasEntryRow() const override { return true; }
    void AfterSizing() override;
    void closeEvent(QCloseEvent *event) override;
    // Whether loading (by Enter as well) and clearing allow adding.
    virtual bool LoadAllowsAdding() const { return false; }

private:
    void setUp(bool asksAdmission);
    bool m_closeAsked = false;
    // The class lists its pickers showed, kept while the window is open.
    std::shared_ptr<KrsClassLists> m_classLists;
    std::unique_ptr<FormInstance<TfrmKRS>> m_instance;
    LookupTargets m_lookups;
};

extern TfrmKRS *frmKRS;

// The KRS rows grid of the entry windows, 21 columns.
std::vector<KrsColumn> KrsEntryColumns();

#pragma once
#include "core/forminstance.h"
#include "platform/stringgrid.h"
#include "transcripts/transcriptheader.h"
#include "ui_unitTranskrip.h"

#include <memory>

// The transcript editor ("Edit Nilai Transkrip"): one student's transcript with letters,
// deletes and deletion marks written at once, courses added through its dialog, the curricula
// that apply to him, the syncs from KRS and from the old curriculum, and his graded rows of
// other curricula below.
class TfrmTranskrip : public TTranscriptStudentWindow, public Ui::TfrmTranskrip {
    Q_OBJECT
public:
    explicit TfrmTranskrip(QWidget *parent = nullptr);
    ~TfrmTranskrip() override;

    void FormCreate() override;
    bool GridCellValidate(int col, int row, QString &value);
    void GridKeyDown(int key);
    void GridDblClickCell(int col, int row);
    void GridCheckBoxClick(int col, int row, bool checked);
    bool GridCanEditCell(int col, int row) const;
    void btnProsesClick();
    void BitBtn1Click();
    void BitBtn2Click();

    void ResetGrid();
    void LoadGrid();
    void ResetOldCurriculumGrid();
    void LoadOldCurriculumGrid();
    // The GPA refresh into the information row "IPK".
    void RefreshGpa();

    // Information rows.
    enum Info : int {
        Angkatan = 1, Konsentrasi, Nirm, DosenPa, Kurikulum, StatusAkademik, Ipk, JalurMasuk, SaldoAkhir,
        KodeKonsentrasi
    };
    // Main grid columns.
    enum Col : int {
        ColNo, ColId, ColIdMk, ColKodeMk, ColNamaMk, ColSks, ColHuruf, ColKomputer, ColUsername, ColTanggal,
        ColKodeMinat, ColStatusSah, ColKurikulum, ColFlagHapus, ColAsalNilai
    };

protected:
    // The variant window is built on this one.
    struct Variant {};
    TfrmTranskrip(Variant, QWidget *parent);
    // Whether the main grid shows "Asal Nilai" and the window has the old-curriculum grid.
    virtual bool ShowsOrigin() const { return true; }

    void LoadLists() override;
    void ResetLists() override;

private:
    void setUp();
    int columnCount() const { return ShowsOrigin() ? 15 : 14; }
    std::unique_ptr<FormInstance<TfrmTranskrip>> m_instance;
};

extern TfrmTranskrip *frmTranskrip;

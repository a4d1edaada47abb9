#pragma once
#include "core/forminstance.h"
#include "grades/gradeshared.h"
#include "ui_unitEntriNilaiKBK.h"

#include <QWidget>

class ScoreGridRules;

// Staff entry of the six KBK scores of one class schedule under its weights and the grade-entry
// window; the server derives each row's final mark and letter. The read-only mode lists the
// same class without weights boxes, edits, saves or prompts.
class TfrmEntriNilaiKBK : public QWidget, public Ui::TfrmEntriNilaiKBK {
    Q_OBJECT
public:
    // Grid columns.
    enum Col {
        ColNo, ColKrsId, ColNim, ColNama, ColUjiTulis, ColMakalah, ColModel, ColPresentasi, ColSimulasi, ColLain,
        ColNA, ColHuruf, ColUser, ColKomputer, ColTanggal, ColChanged
    };
    static const QString kNotHundred;
    static const QString kClosed;
    static const QString kChangeWeightsFirst;

    explicit TfrmEntriNilaiKBK(QWidget *parent = nullptr);
    ~TfrmEntriNilaiKBK() override;

    void FormCreate();
    void cmbJurusanClick();
    void cmbDaftarKelasClick();
    void cmbPeriodeClick() { LoadCourseList(); }  // academic year, semester, lecture kind
    void cmbMatakuliahClick();
    void btnBrowseClick();
    void btnSimpanClick();
    void btnHitungUlangClick();
    void btnUbahBobotClick();
    void btnCariClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadCourseList();
    void LoadSchedule();
    void LoadWeights();
    void LoadGrid();
    void SaveEditedRows();
    void RecomputeAll();

    // The chosen schedule's id; empty when the list is empty.
    QString ScheduleId() const;
    bool EntryAllowed() const { return m_entryAllowed; }
    int WeightTotal() const { return m_weights.total(); }
    bool GradesChanged() const;
    ScoreGridRules *Rules() const { return m_rules; }

protected:
    enum class Mode { Entry, ReadOnly };
    TfrmEntriNilaiKBK(Mode mode, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;

private:
    void setUp();
    bool isJointProgramme() const;
    void askToSaveChanges();
    bool mayChangeScore();
    QStringList scoresOf(int row) const;

    Mode m_mode;
    KbkWeights m_weights;
    bool m_entryAllowed = false;
    bool m_scheduleFound = false;
    ScoreGridRules *m_rules = nullptr;
    // The read-only mode is another window: it leaves frmEntriNilaiKBK alone.
    TfrmEntriNilaiKBK *m_ownSlot = nullptr;
    FormInstance<TfrmEntriNilaiKBK> m_instance;
};

extern TfrmEntriNilaiKBK *frmEntriNilaiKBK;

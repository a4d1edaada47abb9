#pragma once
#include "admissions/camarulist.h"

#include <QHash>

class QSplitter;
class TCamaruScores;

// Test scores and acceptance: the applicants of one intake and class list with their acceptance
// ticks, the scores of the clicked applicant (editable, each stored at once), and the run that
// writes the acceptance decisions of the listed applicants without a NIM.
class TfrmCamaruNilai : public TCamaruList {
    Q_OBJECT
public:
    enum Col { TickCol = 2, FormNumberCol = 3, NimCol = 4, NameCol = 5, StatusCol = 7 };

    explicit TfrmCamaruNilai(QWidget *parent = nullptr);

    QPushButton *btnSimpan;

    void FormCreate() override;
    void LoadGrid() override;
    void GridClick();
    bool GridCanEditCell(int col, int row) const;
    bool GridNilaiCanEditCell(int col, int row) const;
    void GridNilaiCellValidate(int col, int row);
    void btnSimpanClick();
    void LoadScores();
    void SaveScore(int row);

protected:
    void FillClassLists() override;
    void FillProgrammes() override;
    void RowsLoaded(const plat::Query &q) override;
    TRefEdit *NewDialog() override { return nullptr; }

private:
    // The acceptance flag of each listed applicant as loaded, by id.
    QHash<QString, bool> m_loadedFlags;
    // The applicant whose scores are shown.
    QString m_scoresOf;
    FormInstance<TfrmCamaruNilai> m_instance;
};

extern TfrmCamaruNilai *frmCamaruNilai;

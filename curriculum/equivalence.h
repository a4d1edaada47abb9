#pragma once
// The equivalence screens between curriculum years of one programme (courses, specialisations):
// a browse of the source year's rows with their recorded equivalents, and a tick dialog over
// the target year's rows. Each screen states what differs in an EquivalenceKind.

#include "core/refform.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
namespace plat {
class ClientDataset;
class Report;
}

struct EquivalenceKind {
    // Browse: titles (column 0 the number, 1 the hidden id), left-aligned columns, the source
    // year's rows (:progdi_id, :kurikulum), one row again (:id), the removal of a source's pairs
    // (:id) and its question.
    QStringList browseTitles;
    QList<int> browseLeft;
    std::vector<plat::GridField> browseFields;
    QString listSql;
    QString rowSql;
    QString deleteSql;
    QString confirmDelete;
};

// What a tick dialog states of itself (in its own unit): object name, caption, titles (2 the
// tick), left-aligned columns, the column of the stored flag, the target year's rows
// (:progdi_id, :kurikulum, :setara = the source), the save of one row (:sumber, :tujuan, :flag)
// and whether one tick at most is allowed.
struct EquivalenceDialogKind {
    QString dialogName;
    QString dialogCaption;
    QStringList dialogTitles;
    QList<int> dialogLeft;
    int flagCol;
    std::vector<plat::GridField> dialogFields;
    QString dialogListSql;
    QString saveSql;
    bool oneTick;
};

class TEquivalenceBrowse : public QWidget {
    Q_OBJECT
public:
    ~TEquivalenceBrowse() override;

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *lblKeterangan;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum1;  // source year
    QComboBox *cmbKurikulum2;  // target year
    QPushButton *btnBrowse;
    QPushButton *btnPreview;  // "&Cetak"; null on a screen without a print
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    void FormCreate();
    void FormClose() { close(); }
    void cmbJurusanClick();
    void cmbKurikulum1Click() { LoadGrid(); }  // either year list
    void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);
    void GridClickSort() { Grid->numberRows(); }

    void InitGrid();
    void LoadGrid();
    void RefreshRow(int row);

    // The target year must be later than the source year; else the warning, and false.
    bool OrderRuleHolds() const;

    // What the tick dialog reads of the browse.
    QString ProgrammeId() const { return cmbJurusan->chosenKey(); }
    QString ProgrammeName() const { return cmbJurusan->columnText(2); }
    QString SourceYear() const;
    QString TargetYear() const;
    QString CurrentId() const;  // hidden id of the current row; empty on the empty list
    int CurrentRow() const { return Grid->currentRow(); }
    const EquivalenceKind &Kind() const { return m_kind; }

protected:
    TEquivalenceBrowse(const EquivalenceKind &kind, bool withPrint, QWidget *parent);
    // The tick dialog of this screen on the current row, shown modally.
    virtual void OpenDialog() = 0;

private:
    const EquivalenceKind &m_kind;
};

class TEquivalenceDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColPilih };

    plat::StringGrid *Grid1;
    QFrame *Panel1;
    QPushButton *btnSimpan;
    QPushButton *btnKeluar;

    void FormCreate();
    // Every row is sent, ticked (0: record) or not (1: remove), then the browse row is read again.
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    // With one tick at most, a click clears every other tick.
    void Grid1CheckBoxClick(int col, int row, bool checked);

    void InitGrid();
    void LoadGrid();

protected:
    TEquivalenceDialog(TEquivalenceBrowse *browse, const EquivalenceDialogKind &kind, QWidget *parent);

private:
    TEquivalenceBrowse *m_browse;
    const EquivalenceDialogKind &m_kind;
    QString m_source;  // the browse's current row
    int m_sourceRow;
};

// The tick shown for a stored flag: ticked exactly when the flag reads as 1.
plat::GridField EquivalenceTick(int col, const QString &flagField);
// A field shown trimmed.
plat::GridField EquivalenceTrimmed(int col, const QString &field);

#pragma once
// The exam-slot list of the grade hand-over windows: the exam slots of one programme, class
// list, period and exam kind with their lecturer and hand-over dates. The receipt window and
// the honorarium window add their own columns and actions; dialogs reach a list's current row
// through CurrentSlotId and SetCurrentCell.

#include "core/periodchoices.h"
#include "platform/stringgrid.h"
#include "ui_gradeslotlist.h"

#include <QDialog>
#include <QWidget>

#include <vector>

namespace plat {
class Query;
class RowSource;
}

// The columns both lists begin with.
namespace SlotCol {
enum : int { No = 0, JadwalUjianId = 1, KodeMk = 2, Kelas = 3, Matakuliah = 4, Sks = 5, Dosen = 6, TglEntri = 7, TglSerah = 8 };
}

class TGradeSlotList : public QWidget, public Ui::TGradeSlotList {
    Q_OBJECT
public:
    void FormCreate();
    void cmbJurusanClick() { InitGrid(); }
    void cmbDaftarKelasClick();
    void cmbThakadClick() { LoadGrid(); }  // year, semester and lecture kind
    void btnBrowseClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadGrid();

    int ExamKind() const { return cmbJenisUjian->currentIndex() + 1; }
    // The exam slot key of the current data row; '' on the header, the empty list or no row.
    QString CurrentSlotId() const;
    // Writes a cell of the current data row (a dialog's saved date).
    void SetCurrentCell(int col, const QString &text);

    // A date column as the lists show it: "DD/MM/YYYY", blank for a missing date.
    static plat::GridField::Format DateColumn(const QString &field);

protected:
    TGradeSlotList(const QString &caption, const QString &hint, QWidget *parent);
    virtual QStringList Titles() const = 0;
    // The statement up to its ordering; `oneSlot` adds the condition on :id.
    virtual QString SlotSql(bool oneSlot) const = 0;
    virtual std::vector<plat::GridField> Fields() const = 0;
    virtual int RowPadding() const = 0;

    // The columns 1 to 6 both lists fill alike.
    static std::vector<plat::GridField> CommonFields();
    // Opens the list's statement on the query: every slot, or only the one with key `slotId`.
    void OpenSlots(plat::Query *q, const QString &slotId = {}) const;
    // Writes one row of the source into a grid row, column by column as a load does.
    void WriteRow(const plat::RowSource &src, int srcRow, int gridRow) const;
    // The header texts of the receipt and the sheet: "UJIAN ..." and "JURUSAN ...".
    QString ExamTitle() const;
    QString ProgrammeTitle() const;
};

class QCheckBox;
class QDate;
class QDateEdit;
class QPushButton;

// What the two hand-over date dialogs share: the slot list whose current row they work on,
// that row's slot key, and the date picker that "Kosongkan Tanggal" switches off.
class TSlotDateDialog : public QDialog {
    Q_OBJECT
public:
    virtual void btnSimpanClick() = 0;
    void btnKeluarClick() { reject(); }

protected:
    explicit TSlotDateDialog(TGradeSlotList *list);
    // Connects the controls of the dialog's layout; call after setupUi.
    void Wire(QDateEdit *picker, QCheckBox *clear, QPushButton *save, QPushButton *cancel);
    // The picker on the slot's stored date, or on the server's date when the slot has none.
    void ShowDate(const QDate &stored);
    // The picker's date as "DD/MM/YYYY", or '' while the date is to be cleared.
    QString ChosenDate() const;

    TGradeSlotList *m_list;
    QString m_slotId;  // the list's current slot when the dialog was made

private:
    QDateEdit *m_picker = nullptr;
    QCheckBox *m_clear = nullptr;
};

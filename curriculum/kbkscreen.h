#pragma once
#include "core/editoropening.h"
// What the competence screens share: the programme list ("Jurusan", the user's programmes with
// their faculty), "&Browse" and "&Keluar" in the header panel, and the competence columns (No,
// ID, code, kind, number, description) with any columns a screen adds after them; text at the
// top of the cells and rows fitted to it. Also the "write every row" loop of the tick grids.

#include "core/refform.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;

// A stored tick as the grid shows it: ticked only when the column holds exactly "Y"; anything
// else (a lower-case letter, a blank, NULL) is unticked and is written back as empty text.
plat::GridField TickField(int col, const QString &field);
// The text a tick box is stored as.
QString TickText(const plat::StringGrid *grid, int col, int row);

// Runs `write` for every data row with a key (column 1), in grid order. The row is made
// current and scrolled into view (at `scrollCol`) and the screen repaints before each one, so
// the operator sees the progress. `button` is disabled meanwhile. A failing row ends the loop;
// the rows before it are written.
void ForEveryKeyedRow(plat::StringGrid *grid, int scrollCol, QPushButton *button,
                      const std::function<void(int row, const QString &key)> &write);

// One tick column and the parameter its "Y" or empty text goes to.
struct TickParam {
    int col;
    QString param;
};
// The tick grids' save: `sql` once per keyed row, with :id the row's key and each tick.
void SaveTickRows(plat::StringGrid *grid, int scrollCol, QPushButton *button, const QString &sql,
                  const QList<TickParam> &ticks);

// Shows a dialog of these screens modally, sized to its contents and centred on the desktop.
void ShowCentredModal(QDialog *dialog);

class TKbkScreen : public QWidget {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColKode, ColJenis, ColNoUrut, ColDeskripsi, ColExtra };

    ~TKbkScreen() override;

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *lblKeterangan;
    plat::ColumnComboBox *cmbJurusan;
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    // Header picture, empty grid, the programme list (first programme chosen), its rows.
    void FormCreate();
    void FormClose() { close(); }
    void cmbJurusanClick() { LoadGrid(); }
    void btnBrowseClick() { LoadGrid(); }
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadGrid();

    QString ProgrammeId() const { return cmbJurusan->chosenKey(); }
    // Key of the grid's current row; empty on the empty list's hidden row.
    QString CurrentKey() const;
    // What a dialog of the screen is handed: the current row's key, the programme, the reload,
    // and whether it adds a row or edits that one.
    EditorOpening Opening(FormMode mode);

protected:
    // `listSql` lists the programme's rows with :progdi_id.
    TKbkScreen(const QString &hint, const QString &listSql, QWidget *parent);

    // A column after the description: text from a field, or a tick box (the only editable cells).
    void AddTextColumn(const QString &title, const QString &field, bool leftAligned);
    void AddTickColumn(const QString &title, const QString &field);
    // A control of the header panel, before "&Keluar".
    void AddPanelWidget(QWidget *widget);
    template <class Form>
    QPushButton *AddButton(const QString &name, const QString &caption, void (Form::*handler)())
    {
        auto *button = makeButton(name, caption);
        plat::connectGuarded(button, &QPushButton::clicked, static_cast<Form *>(this), handler);
        return button;
    }

private:
    struct Extra {
        QString title;
        QString field;
        bool left;
        bool tick;
    };
    QPushButton *makeButton(const QString &name, const QString &caption);
    void hideKey();

    QString m_listSql;
    QList<Extra> m_extra;
    QHBoxLayout *m_row;
};

#pragma once
// The browse of a reference-data browse/edit pair: the header panel (picture, hint label,
// buttons, optional parent filter), the grid, loading, deleting and opening the edit dialog.
// A pair's browse states only its table, columns, captions and statements (Setup) and what
// differs; everything else lives here once.

#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "core/editoropening.h"
#include "core/refform.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QFrame;
class TRefEdit;

// How the record key in column 1 is kept out of view.
enum class KeyColumn {
    ZeroWidth,        // width 0 at every layout
    HiddenAfterLoad,  // shown while empty, hidden once loaded
    Shown             // an operator's own code, shown as data
};

// One grid column after "No" and the key: its title, and the field (or text) that fills it.
struct BrowseColumn {
    BrowseColumn(const QString &title, const QString &field) : title(title), field(field) {}
    BrowseColumn(const QString &title, const char *field) : title(title), field(QString::fromUtf8(field)) {}
    BrowseColumn(const QString &title, plat::GridField::Format format) : title(title), format(std::move(format)) {}
    QString title;
    QString field;
    plat::GridField::Format format;
};

// Formats of list cells.
plat::GridField::Format AuditDateColumn(const QString &field);           // "DD/MM/YYYY HH:mm"
plat::GridField::Format DateColumn(const QString &field, const QString &pattern);
plat::GridField::Format TwoDecimalsColumn(const QString &field);         // "#.00": .50, 2.75
QString TwoDecimalsText(const QString &number);                          // the same for a value's text

class TRefBrowse : public QWidget {
    Q_OBJECT
public:
    ~TRefBrowse() override;

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *lblKeterangan;
    QPushButton *btnTambah;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    // Handlers and methods every browse has.
    virtual void FormCreate();   // header picture, the parent filter's items, LoadGrid
    void FormClose() { close(); }
    void btnTambahClick();
    void btnKeluarClick() { close(); }
    virtual void GridKeyDown(int key);
    void GridDblClick(int col, int row);
    void InitGrid();
    virtual void LoadGrid();

    // Key (column 1) of the grid's current row; empty on the empty list's hidden row.
    QString CurrentKey() const;
    // The parent filter's chosen item (its key column); empty without a filter or a choice.
    plat::ColumnComboBox *FilterCombo() const { return m_filter; }
    QString FilterKey() const;
    QString FilterText(int col) const;

protected:
    struct Setup {
        QString numberTitle = QStringLiteral("No");
        QString keyTitle;
        QString keyField;
        KeyColumn keyColumn = KeyColumn::ZeroWidth;
        QList<BrowseColumn> columns;       // between the key and the audit columns
        bool audit = true;                 // "Komputer", "Nama User", "Tanggal" last
        QList<int> leftAligned;            // data columns shown left-aligned
        QString listSql;
        QString filterParam;               // list parameter bound to FilterKey()
        QString deleteSql;
        QString deleteParam;
        Qt::Alignment cellVertical = Qt::AlignBottom;
        int rowPadding = -1;               // >= 0: rows fitted to their lines plus this (title row too)
        int tickColumn = -1;               // a tick box per row, the only cell that can be edited
        QColor oddRows;                    // valid: odd data rows in this colour, even ones white
    };

    explicit TRefBrowse(QWidget *parent = nullptr);
    void Configure(const Setup &setup);

    // The pair's edit dialog, created anew for each add or edit.
    virtual TRefEdit *NewDialog() = 0;
    // What a dialog is handed when it opens: the current row's key, the chosen parent, the
    // mode OpenDialog was given, and the reload once it has saved.
    EditorOpening Opening();
    // Fills the parent filter at FormCreate; nothing without a filter.
    virtual void FillFilter() {}
    // Binds what the list statement needs besides the parent filter (a second choice ...).
    virtual void BindListParams(plat::Query & /*q*/) {}
    // The list statement of this load; by default the one of the setup.
    virtual QString ListSql() const { return m_setup.listSql; }
    // Sees the loaded rows while the statement is still open (photos to cache ...).
    virtual void RowsLoaded(const plat::Query & /*q*/) {}

    // Adds a parent filter to the top panel: its caption and the combo named `name`; the
    // pair's handler runs when the operator chooses an item.
    template <class Form>
    plat::ColumnComboBox *AddFilter(const QString &caption, const QString &name, void (Form::*handler)())
    {
        auto *box = makeFilter(caption, name);
        plat::connectGuarded(box, &QComboBox::activated, static_cast<Form *>(this), handler);
        return box;
    }
    // A parent filter that lists only on demand (the list waits for its own button).
    plat::ColumnComboBox *AddFilter(const QString &caption, const QString &name) { return makeFilter(caption, name); }
    // Adds any other control (a search edit, a preview) to the top panel, before "&Tambah".
    void AddPanelWidget(QWidget *widget);
    // The same, before a control already there (in any row of the panel).
    void InsertPanelWidget(QWidget *widget, QWidget *before);
    // A row of its own for the choices of a browse with many, above the buttons' row, so the
    // buttons stay on an office screen; widgets go in with the panel's front as parent.
    QHBoxLayout *AddPanelRow();
    QWidget *PanelFront() const;
    // Adds the preview of the current row's photo to the top panel, in a frame; returns the
    // picture ("fotoMhs").
    QLabel *AddPhotoPreview(QFrame **frame = nullptr);
    // Shows in the photo preview the cached photo file that the text of column `col` of the
    // row names (pathOf turns the text into the path); a title row, an empty cell or a missing
    // file leaves the preview as it was.
    void PreviewCachedPhoto(int col, int row, QString (*pathOf)(const QString &));
    // Runs LoadGrid with the button disabled meanwhile.
    void LoadWithButtonDisabled(QPushButton *button);
    // Adds a button ("&Browse", "&Hapus" ...) to the top panel, before "&Tambah".
    template <class Form>
    QPushButton *AddButton(const QString &name, const QString &caption, void (Form::*handler)())
    {
        auto *button = makeButton(name, caption);
        plat::connectGuarded(button, &QPushButton::clicked, static_cast<Form *>(this), handler);
        return button;
    }

    // Opens the dialog in that mode, modally (its FormCreate first), and frees it.
    void OpenDialog(FormMode mode);
    // A browse that only lists: no "&Tambah", no hint, and Enter, double-click and Delete do
    // nothing (its NewDialog is never called).
    void MakeReadOnly();
    // A browse that lists and opens its rows (Enter or a double-click runs OpenRow) but adds
    // and deletes nothing: no "&Tambah", no hint.
    void MakeViewOnly();
    // What Enter or a double-click on a row with a key does; by default the row's edit dialog.
    virtual void OpenRow() { OpenDialog(FormMode::Edit); }
    // Runs the delete statement for one key (the browse's own statement).
    void DeleteKey(const QString &key);

private:
    plat::ColumnComboBox *makeFilter(const QString &caption, const QString &name);
    QPushButton *makeButton(const QString &name, const QString &caption);
    QStringList titles() const;
    std::vector<plat::GridField> gridFields() const;
    void hideKey(bool loaded);

    Setup m_setup;
    QHBoxLayout *m_panelLayout;
    QList<QHBoxLayout *> m_panelRows;  // rows added above m_panelLayout
    plat::ColumnComboBox *m_filter = nullptr;
    QLabel *m_photo = nullptr;
    bool m_readOnly = false;
    bool m_viewOnly = false;
    FormMode m_openingMode = FormMode::Add;  // of the dialog OpenDialog is creating
};

// A browse of the rows of one province, chosen in the panel's "Propinsi" list (in list order,
// the first chosen at start).
class TRefProvinceBrowse : public TRefBrowse {
    Q_OBJECT
public:
    plat::ColumnComboBox *cmbPropinsi;
    void cmbPropinsiClick() { LoadGrid(); }

protected:
    explicit TRefProvinceBrowse(QWidget *parent = nullptr);
    void FillFilter() override;
};

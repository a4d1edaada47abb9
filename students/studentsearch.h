#pragma once
// A list of students found by part of the NIM or the name: the caption "Cari NIM / Nama" with
// the upper-case search edit, the photo preview and "&Browse" in the header; a search text too
// short is refused, every listed photo is cached in the photo folder and the current row's
// photo previewed. The list statement is the form's; it names :npm and :nama where it
// searches (f_mahasiswa_id, f_npm and f_foto among its fields).

#include "core/helpers.h"
#include "core/refbrowse.h"
#include "platform/dialogs.h"
#include "platform/waitcursor.h"

#include <QApplication>

#include <memory>
#include <utility>

class QHBoxLayout;
class QLineEdit;

class TStudentSearch : public TRefBrowse {
    Q_OBJECT
public:
    QLineEdit *edtFilterNama;
    QFrame *Bevel1;
    QLabel *fotoMhs;
    QPushButton *btnBrowse;

    void btnBrowseClick();  // disabled while it lists
    void ResetGrid() { InitGrid(); }
    void LoadStudents() { LoadGrid(); }
    void LoadGrid() override;
    void GridSelectCell(int col, int row);

protected:
    // shortest: the fewest characters (after trimming) of a search text that is not empty.
    TStudentSearch(QWidget *parent, int shortest);
    // A filter of the header (a caption, a list), on the row above the search.
    void AddFilterWidget(QWidget *widget);
    QLabel *HeaderCaption(const QString &text) const;
    void BindListParams(plat::Query &q) override;
    void RowsLoaded(const plat::Query &q) override;

private:
    int m_shortest;
    QHBoxLayout *m_filterRow = nullptr;
};

// Shows a window that works on the opener's current row (created from args: the opener, or
// the row's key and the opener as parent) modally, centred on the desktop, with the
// hourglass while it is made (its FormCreate included).
template <class Window, class... Args>
void ShowRowWindow(Args &&...args)
{
    std::unique_ptr<Window> window;
    {
        plat::WaitCursor busy;
        QApplication::processEvents();
        window.reset(new Window(std::forward<Args>(args)...));
        CentreOnDesktop(window.get());
        window->FormCreate();
    }
    plat::dialogs().showModal(window.get());
}

/*
 * Lets the user tick which curricula apply to a student and records each choice on the server.
 * FormCreate reads the curricula with their present status into the grid, and btnSimpanClick
 * writes back row by row before it tells the opener and closes. Mouse moves over the grid are
 * caught by an event filter that shows the hint as a balloon, which done() removes.
 */
#include "transcripts/unitCetakHSK2.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/guard.h"

#include <QApplication>
#include <QEvent>

namespace cetakhsk2 {
const QString kCurricula = QStringLiteral(
    " select distinct(f_kurikulum)  as kurikulum, fn_kurikulummhs_status(f_mahasiswa_id, f_kurikulum)  from "
    "v_transkripmatakuliah where f_mahasiswa_id = :id  order by 1");
const QString kRecord = QStringLiteral(
    "select fn_prosesmahasiswakurikulum(cint8(:mahasiswa_id), cint2(:kurikulum), cint2(:event))");
} // namespace cetakhsk2

TfrmCetakHSK2::TfrmCetakHSK2(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening))
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCetakHSK2"));
    Grid->setToolTip(QStringLiteral(
        "Anda wajib memilih salah satu atau beberapa kurikulum yang berlaku pada mahasiswa ini."));
    Grid->setRowSelect(true);
    Grid->setBanding(false);
    Grid->setSortOnTitleClick(false);
    // Without tracking, Qt reports moves only while a button is held. The viewport is the widget
    // that receives them, so it needs the setting and the filter too.
    Grid->setMouseTracking(true);
    Grid->viewport()->setMouseTracking(true);
    Grid->viewport()->installEventFilter(this);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmCetakHSK2::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmCetakHSK2::btnKeluarClick);
}

TfrmCetakHSK2::~TfrmCetakHSK2() = default;

void TfrmCetakHSK2::FormCreate()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("CHECK"), QStringLiteral("KURIKULUM")});
    Grid->setColumnEditable(0);
    Grid->setFixedCols(0);
    Grid->setAutoNumber(false);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(30);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, cetakhsk2::kCurricula, {{QStringLiteral("id"), m_opening.key}});
    Grid->loadRows(*q, {{1, "kurikulum"}});
    // Grid row 1 is query row 0, because the title takes the first grid row. The query must still
    // be open here, as the status is read from it and not from the grid.
    for (int r = 1; r <= q->rowCount(); ++r)
        Grid->addCheckBox(0, r, q->fieldAt(r - 1, QStringLiteral("fn_kurikulummhs_status")).asString() == QLatin1String("1"));
    q->close();
    Grid->autoSizeColumns(20);
}

void TfrmCetakHSK2::btnSimpanClick()
{
    // With no curriculum listed there is nothing to record, so the dialog stays open.
    if (Grid->cell(1, 1).isEmpty())
        return;
    for (int r = 1; r < Grid->rowCount(); ++r) {
        const QString year = Grid->cell(1, r);
        if (year.isEmpty())
            return;  // the rows above stay recorded; the dialog stays open
        // Every row is sent, changed or not: event 0 for a ticked curriculum and 1 for an unticked
        // one.
        ExecuteStatement(cetakhsk2::kRecord, {{QStringLiteral("mahasiswa_id"), m_opening.key},
                                              {QStringLiteral("kurikulum"), year},
                                              {QStringLiteral("event"), Grid->isChecked(0, r) ? 0 : 1}});
        QApplication::processEvents();
    }
    // Reached only after all listed rows were sent, and before the dialog closes.
    m_opening.Saved();
    accept();
}

void TfrmCetakHSK2::GridMouseMove()
{
    // Moves arrive in quick succession; the test keeps a balloon already showing from being opened
    // again.
    if (!Shell().balloonShowing())
        Shell().showBalloon(this, Grid->toolTip());
}

bool TfrmCetakHSK2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid->viewport() && event->type() == QEvent::MouseMove)
        plat::runGuarded([this] { GridMouseMove(); });
    // The move is passed on, not swallowed, so the grid still handles it itself.
    return QDialog::eventFilter(watched, event);
}

void TfrmCetakHSK2::done(int result)
{
    // In Qt both accept() and reject() end in done(), so the balloon goes away however the dialog
    // is closed.
    Shell().hideBalloon();
    QDialog::done(result);
}

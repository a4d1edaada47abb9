#pragma once
// The announcements window at the right of the main window: the announcements for the user's
// group and, on demand, the users online.

#include <QWidget>

class QPushButton;
namespace plat {
class StringGrid;
}
namespace Ui {
class TfrmInformasi;
}

class TfrmInformasi : public QWidget {
    Q_OBJECT
public:
    // Sweeps the stale online-user rows and lists the online users: the first statement of a run.
    explicit TfrmInformasi(QWidget *parent = nullptr);
    ~TfrmInformasi() override;

    plat::StringGrid *Grid;
    plat::StringGrid *GridOnline;
    QPushButton *LMDButton2;
    QPushButton *btnRefresh;

    void FormCreate();
    void btnRefreshClick();
    void LoadAnnouncements();
    void LoadOnlineUsers();
    void ClearOnlineGrid();
    void LMDButton2Click();
    void GridMouseMove();

    // Places the window at the right edge of a frame of the given width.
    void placeIn(int frameWidth);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sizeRowsToWrappedText();

    Ui::TfrmInformasi *ui;
};

extern TfrmInformasi *frmInformasi;

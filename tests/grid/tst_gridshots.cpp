// Pictures of a filled list and an open multi-column choice, for looking at by eye: saved when
// RUV_SHOT_DIR names a folder, otherwise only drawn.

#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tablesource.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

// One slot builds both pictures and hands them to save(), which checks that the pixmap has content
// and that saveShot() reports success. A QVERIFY that fails inside save() returns from save()
// alone: the test is marked failed, but the slot goes on to the next picture.
class TestGridShots : public QObject {
    Q_OBJECT
private slots:
    void studentListAndProgrammeChoice();

private:
    void save(const QPixmap &pixmap, const QString &name);
};

void TestGridShots::save(const QPixmap &pixmap, const QString &name)
{
    QVERIFY(!pixmap.isNull());
    QVERIFY(testsupport::saveShot(pixmap, name));
}

void TestGridShots::studentListAndProgrammeChoice()
{
    const QStringList names = {
        "ADI SAPUTRA", "BUDI SANTOSO", "CITRA DEWI LESTARI", "DEDI KURNIAWAN", "EKA PRATIWI",
        "FAJAR NUGROHO", "GITA PUSPITASARI", "HENDRA WIJAYA", "INDAH PERMATASARI", "JOKO SUSILO",
        "KARTIKA SARI", "LUKMAN HAKIM", "MAYA ANGGRAINI", "NANDA PRASETYO", "OKTAVIA RAHMAWATI",
        "PUTRA MAHENDRA", "RINA MARLINA", "SAIFUL ANWAR", "TAUFIK HIDAYAT", "WULAN SEPTIANI"};
    const QStringList status = {"1-Aktif", "1-Aktif", "2-Cuti", "1-Aktif", "1-Aktif", "5-DO", "1-Aktif"};
    QList<QStringList> rows;
    // For i = 5 this gives id 1205, NIM "20190136", IPK 2.45 + (185 % 150) / 100 = 2.80 and status
    // "5-DO". Since i * 37 % 150 stays within 0 to 149, the IPK stays within 2.45 to 3.94.
    for (int i = 0; i < names.size(); ++i)
        rows << QStringList{QString::number(1200 + i), QString("20190%1").arg(101 + i * 7),
                            names.at(i), i % 3 ? "S1 Teknik Informatika" : "S1 Sistem Informasi",
                            QString::number(2019 + i % 3), QString::number(2.45 + (i * 37 % 150) / 100.0, 'f', 2),
                            status.at(i % status.size())};
    const TableSource src({"id", "nim", "nama", "prodi", "angkatan", "ipk", "status"}, rows);

    plat::StringGrid grid;
    grid.initList({"No", "ID", "NIM", "NAMA", "PROGRAM STUDI", "ANGKATAN", "IPK", "STATUS", "PILIH"});
    grid.setRowSelect(true);
    grid.setCheckBoxColumn(8);
    grid.setColumnEditable(8);
    grid.setColumnAlignment(3, Qt::AlignLeft);
    grid.setColumnAlignment(4, Qt::AlignLeft);
    // The status "5-DO" falls on i = 5, 12 and 19, so grid rows 6, 13 and 20 turn red. The test on
    // row spares the titles, the one on col the number column.
    grid.setStyleHook([&grid](int col, int row, plat::CellStyle &s) {
        if (row > 0 && col > 0 && grid.cell(7, row) == "5-DO")
            s.background = Qt::red;
    });
    grid.loadRows(src, 1);
    grid.setChecked(8, 3, true);
    grid.setChecked(8, 4, true);
    grid.autoSizeColumns(10);
    grid.hideColumn(1);
    // Set after autoSizeColumns(), so that the fixed 50 is the width that stays for the tick
    // column.
    grid.setColWidth(8, 50);
    grid.resize(760, 30 + 25 * 20 + 4);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentCell(3, 6);
    save(grid.grab(), "grid.png");

    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    layout->addWidget(new QLabel("Jurusan", &host));
    auto *box = new plat::ColumnComboBox(&host);
    layout->addWidget(box, 1);
    box->addColumn(0);
    box->addColumn(50, Qt::AlignHCenter, Qt::blue, Qt::white);
    box->addColumn(230, Qt::AlignLeft, QColor(220, 251, 209), Qt::blue);
    box->setDropDownWidth(300);
    const QList<QStringList> programmes = {
        {"1", "TI", "S1 Teknik Informatika"}, {"2", "SI", "S1 Sistem Informasi"},
        {"3", "MI", "D3 Manajemen Informatika"}, {"4", "AK", "D3 Akuntansi"},
        {"5", "MN", "S1 Manajemen"}, {"6", "EK", "S1 Ekonomi Pembangunan"},
        {"7", "HK", "S1 Ilmu Hukum"}, {"8", "MM", "S2 Magister Manajemen"}};
    for (const QStringList &p : programmes)
        box->addItem(p);
    box->selectByKey(0, "3");
    host.resize(230, box->sizeHint().height() + 12);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QWidget *popup = box->view()->window();
    // The popup is a window of its own, so grabbing the host does not include it. The two grabs
    // are therefore painted into one pixmap, the list 60 pixels to the right and directly below
    // the host, with the width taken so that neither is cut off.
    const QPixmap top = host.grab();
    const QPixmap list = popup->grab();
    QPixmap both(std::max(top.width(), list.width() + 60), top.height() + list.height());
    both.fill(host.palette().color(QPalette::Window));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, top);
    painter.drawPixmap(60, top.height(), list);
    // The painter has to be finished before the pixmap it draws on is handed on for saving.
    painter.end();
    save(both, "combo.png");
    box->hidePopup();
}

QTEST_MAIN(TestGridShots)
#include "tst_gridshots.moc"

// The real dialog service with two windows open: a message box, a question, the error dialog, a
// modal dialog and a report preview opened from the second window belong to it, and when they
// close the second window is in front again with the focus where it was. The save dialog opens
// in the user's documents, then in the folder last saved to.

#include "platform/dialogs.h"
#include "platform/report.h"
#include "tests/support/modalcloser.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// A window with a field and a button that opens something.
struct Window {
    QWidget widget;
    QLineEdit *edit;
    QPushButton *open;
    explicit Window(const QString &title)
    {
        widget.setWindowTitle(title);
        auto *layout = new QVBoxLayout(&widget);
        edit = new QLineEdit(&widget);
        open = new QPushButton(QStringLiteral("Buka"), &widget);
        open->setFocusPolicy(Qt::TabFocus);  // a click leaves the focus in the field
        layout->addWidget(edit);
        layout->addWidget(open);
        widget.resize(300, 120);
    }
};

} // namespace

class TestDialogOwner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { plat::setDialogService(nullptr); }
    void focusComesBackToTheOpener_data();
    void focusComesBackToTheOpener();
    void saveDialogStartsInDocumentsThenTheLastFolder();
    void replaceIsAskedOnceInOurWords_data();
    void replaceIsAskedOnceInOurWords();
};

void TestDialogOwner::focusComesBackToTheOpener_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("message box") << 0;
    QTest::newRow("question") << 1;
    QTest::newRow("error dialog") << 2;
    QTest::newRow("modal dialog") << 3;
    QTest::newRow("preview") << 4;
}

void TestDialogOwner::focusComesBackToTheOpener()
{
    QFETCH(int, kind);
    Window first(QStringLiteral("Pertama"));
    Window second(QStringLiteral("Kedua"));
    first.widget.show();
    second.widget.move(first.widget.geometry().topRight() + QPoint(40, 0));
    second.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first.widget));
    QVERIFY(QTest::qWaitForWindowExposed(&second.widget));
    second.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second.widget));
    second.edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second.edit);

    plat::Report report;
    std::unique_ptr<QDialog> dialog;
    QObject::connect(second.open, &QPushButton::clicked, second.open, [&] {
        switch (kind) {
        case 0: plat::dialogs().message(QStringLiteral("Info"), QStringLiteral("Tersimpan"), plat::MessageIcon::Information); break;
        case 1: plat::dialogs().question(QStringLiteral("Confirm"), QStringLiteral("Lanjut ?")); break;
        case 2: plat::dialogs().error(QStringLiteral("Gagal")); break;
        case 3:
            dialog = std::make_unique<QDialog>();
            dialog->setObjectName(QStringLiteral("dlgTest"));
            plat::dialogs().showModal(dialog.get());
            break;
        default: report.showPreviewWindow(); break;
        }
    });
    // The modal window, once up, is looked at and closed with Escape as a person does.
    testsupport::ModalCloser closer;
    QTest::mouseClick(second.open, Qt::LeftButton);
    QCOMPARE(closer.seen, 1);
    QCOMPARE(closer.owner.data(), &second.widget);
    QTRY_COMPARE(QApplication::activeWindow(), &second.widget);
    QTRY_COMPARE(QApplication::focusWidget(), second.edit);
}

void TestDialogOwner::saveDialogStartsInDocumentsThenTheLastFolder()
{
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("arsip")));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Each dialog, once up, tells where it opened; the first saves into "arsip", the second is
    // cancelled.
    QStringList opened;
    QString saveAs = home.path() + QStringLiteral("/arsip/daftar.txt");
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        opened << dialog->directory().absolutePath();
        if (saveAs.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the name field, as a person does: selectFile() of a whole path while the
            // dialog's file model is still reading a folder may leave the field empty, and "Save"
            // then only changes folder.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            name->setText(saveAs);
            QMetaObject::invokeMethod(dialog, "accept");  // as its "Save" button does
        }
    });
    closer.start();
    const QString first = plat::dialogs().saveFileName(QStringLiteral("Simpan"), QString(), QStringLiteral("txt (*.txt)"));
    saveAs.clear();
    const QString second = plat::dialogs().saveFileName(QStringLiteral("Simpan"), QString(), QStringLiteral("txt (*.txt)"));
    closer.stop();
    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(first, home.path() + QStringLiteral("/arsip/daftar.txt"));
    QVERIFY(second.isEmpty());
    QCOMPARE(opened, (QStringList{home.path() + QStringLiteral("/Documents"), home.path() + QStringLiteral("/arsip")}));
}

void TestDialogOwner::replaceIsAskedOnceInOurWords_data()
{
    QTest::addColumn<int>("there");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("ten, all named") << 10;
    QTest::newRow("eleven, ten named") << 11;
}

// Files already there are asked about once, in the program's words and with "Ya" and "Tidak";
// none there asks nothing.
void TestDialogOwner::replaceIsAskedOnceInOurWords()
{
    QFETCH(int, there);
    QTemporaryDir dir;
    QStringList paths{dir.filePath(QStringLiteral("baru.pdf"))};
    for (int i = 0; i < there; ++i) {
        paths << dir.filePath(QStringLiteral("khs-%1.pdf").arg(i));
        QFile file(paths.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList asked;
    QStringList buttons;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked << box->text();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    answer.start();
    QCOMPARE(plat::confirmReplace(QStringLiteral("Simpan"), paths), there == 0);
    QCOMPARE(asked.size(), there == 0 ? 0 : 1);
    if (there == 0)
        return;
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Tidak"), QStringLiteral("&Ya")}));
    const QString text = asked.first();
    QVERIFY2(!text.contains(QLatin1String("baru.pdf")), qPrintable(text));
    if (there == 1) {
        QCOMPARE(text, QStringLiteral("File \"%1\" sudah ada. Timpa file tersebut?").arg(QDir::toNativeSeparators(paths.at(1))));
        return;
    }
    QVERIFY2(text.startsWith(QStringLiteral("%1 file sudah ada:").arg(there)), qPrintable(text));
    QCOMPARE(text.count(QLatin1String("khs-")), std::min(there, 10));
    QCOMPARE(text.contains(QLatin1String("lainnya")), there > 10);
}

QTEST_MAIN(TestDialogOwner)
#include "test_dialogowner.moc"

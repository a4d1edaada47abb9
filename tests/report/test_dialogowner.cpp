// The real dialog service with two windows open: a message box, a question, the error dialog, a
// modal dialog and a report preview opened from the second window belong to it, and when they
// close the second window is in front again with the focus where it was.

#include "platform/dialogs.h"
#include "platform/report.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
    QPointer<QWidget> owner;
    bool seen = false;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        seen = true;
        owner = modal->parentWidget();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    closer.start();
    QTest::mouseClick(second.open, Qt::LeftButton);
    closer.stop();
    QVERIFY(seen);
    QCOMPARE(owner.data(), &second.widget);
    QTRY_COMPARE(QApplication::activeWindow(), &second.widget);
    QTRY_COMPARE(QApplication::focusWidget(), second.edit);
}

QTEST_MAIN(TestDialogOwner)
#include "test_dialogowner.moc"

#pragma once
// What the student search and academic record tests share: the reference-data fixture with a
// photo folder of their own and the picture shell, and a way to drive a modal window that a
// handler opens.

#include "core/session.h"
#include "core/shell.h"
#include "platform/guard.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class RecordViewFixture : public RefdataFixture {
public:
    testsupport::PhotoShell shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    std::unique_ptr<QTemporaryDir> root;

    void setUp()
    {
        RefdataFixture::setUp();
        root = std::make_unique<QTemporaryDir>();
        QDir(root->path()).mkpath(QStringLiteral("foto"));
        gFotoDir = root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
        SetShell(&shell);
    }

    void tearDown()
    {
        SetShell(nullptr);
        RefdataFixture::tearDown();
        root.reset();
    }

    // Where pictures go: RUV_SHOT_DIR when set, else the test's own folder.
    QString shotsDir() const { return testsupport::shotDir(root->path()); }

    QString studentId(const QString &nim) const
    {
        return scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }

    // Runs open (a handler that shows the window named objectName modally) and drives the
    // window while it is shown; false when it was not shown.
    template <class Window>
    bool whileShown(const QString &objectName, const std::function<void()> &open, const std::function<void(Window *)> &drive)
    {
        bool shown = false;
        onDialog<Window>(objectName, [&](Window *w) {
            shown = true;
            drive(w);
        });
        plat::runGuarded(open);
        return shown;
    }
};

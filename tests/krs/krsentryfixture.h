#pragma once
// What the KRS entry tests share: the reference-data fixture with the supervisor's lists, the
// main window's pictures, and photo and snapshot folders of their own; and the demo students of
// Teknik Informatika's morning class list in the active period 2026/2027 Ganjil Reguler:
// 202601001 has four classes and has paid, 202601002 owes an instalment (the admission check
// refuses him), 202601003 has no class yet.

#include "core/fillers.h"
#include "core/session.h"
#include "core/shell.h"
#include "krs/krsstudent.h"
#include "platform/columncombo.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

inline const QString kPaid = QStringLiteral("202601001");
inline const QString kOwing = QStringLiteral("202601002");
inline const QString kEmpty = QStringLiteral("202601003");

class KrsEntryFixture : public RefdataFixture {
public:
    testsupport::PhotoShell shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    std::unique_ptr<QTemporaryDir> root;

    void setUp()
    {
        RefdataFixture::setUp();
        gUserName = QStringLiteral("supervisor");  // every programme and class list
        gActiveAcademicYear = QStringLiteral("2026/2027");
        gActiveSemester = 1;
        gActiveLectureKind = 1;
        SetShell(&shell);
        root = std::make_unique<QTemporaryDir>();
        QDir dir(root->path());
        dir.mkdir(QStringLiteral("foto"));
        dir.mkdir(QStringLiteral("cds"));
        gFotoDir = root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
        gCdsDir = root->filePath(QStringLiteral("cds")) + QLatin1Char('/');
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }

    void tearDown()
    {
        RefdataFixture::tearDown();
        SetShell(nullptr);
        root.reset();
    }

    // A KRS window on Teknik Informatika's morning class list with the NIM typed.
    template <class Form>
    Form *openOn(const QString &nim)
    {
        auto *f = open<Form>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        f->edtNIM->setText(nim);
        return f;
    }
};

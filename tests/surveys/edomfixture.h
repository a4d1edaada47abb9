#pragma once
// What the lecturer-evaluation tests share: the schedule fixture with the evaluation forms
// registered, snapshots in a folder of their own and the report templates of the source tree.

#include "core/session.h"
#include "tests/schedule/schedulefixture.h"

#include <QTemporaryDir>

class EdomFixture : public ScheduleFixture {
public:
    void setUp()
    {
        ScheduleFixture::setUp();
        cds = std::make_unique<QTemporaryDir>();
        gCdsDir = cds->path() + '/';
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }
    void tearDown()
    {
        ScheduleFixture::tearDown();
        cds.reset();
    }

    std::unique_ptr<QTemporaryDir> cds;
};

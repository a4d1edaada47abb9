#pragma once
// What the course browse hands the dialogs of its current course's relations (prerequisites,
// identical courses): the course, its programme and curriculum year, and what to run after a
// change (the browse reads the course's row again).

#include <QString>

#include <functional>

struct CourseRelationScope {
    QString courseId;  // empty: opened without a course row, the dialog lists nothing
    QString programmeId;
    QString curriculum;
    std::function<void()> changed;
};

#pragma once
// A statement as the screens send most of theirs: through the general query, which lets the
// connection go when it closes (the data road's keep-idle rule then decides what happens to it).

#include "core/unitDM.h"

namespace testsupport {

inline QString runAndLetGo(const QString &sql)
{
    DM->ZQueryRs->close();
    DM->ZQueryRs->setSql(sql);
    DM->ZQueryRs->open();
    const QString value = DM->ZQueryRs->field(0).asString();
    DM->ZQueryRs->close();
    return value;
}

} // namespace testsupport

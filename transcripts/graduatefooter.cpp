/*
 * Computes a footer height: in layout 0, ten rows make 10 / 3 + 1 = 4 steps, so 835 - 88 = 747.
 */
#include "transcripts/graduatefooter.h"

int GraduateFooterHeight(int formatIndex, int snapshotRows, bool automatic, int typedHeight)
{
    if (!automatic)
        return typedHeight;
    static constexpr int kBase[] = {835, 780, 750};
    const int base = kBase[(formatIndex >= 0 && formatIndex < 3) ? formatIndex : 0];
    const int steps = (snapshotRows > 0 ? snapshotRows : 0) / 3 + 1;
    return base - 22 * steps;
}

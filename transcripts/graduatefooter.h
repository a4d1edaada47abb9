#pragma once
// The page-footer height of the graduate transcript. With "Otomatis" the footer shrinks as the
// list grows, three course rows to a step, from a base that depends on the layout; otherwise the
// height the operator set is used.

// formatIndex: position in the format list ("Format I" 0, "Format II" 1, "Format III" 2);
// snapshotRows: rows of the snapshot saved for this print.
int GraduateFooterHeight(int formatIndex, int snapshotRows, bool automatic, int typedHeight);

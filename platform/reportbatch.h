#pragma once
// A print of many documents, one job each (a cohort's cards, the lists of the ticked classes).
// With a printer each document goes to the default printer as it is made. Without one the
// person is asked once whether to save them as PDF and for a folder, and once whether to replace
// files of the same names there; each document is then saved in that folder under a name of its
// own, and one sentence at the end says how many were saved. A save that fails stops the batch:
// the documents after it are not made, and the sentence says which were saved and which not.

#include "platform/reportpages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace plat {

struct BatchDocument {
    // What tells the document apart from the others of the batch ("KHS 2301001"); without a
    // printer its file is this name with ".pdf".
    QString name;
    // Makes the document, with whatever the window records before a print; null: nothing to print.
    std::function<std::shared_ptr<const PreparedReport>()> make;
    // After the document was printed or saved.
    std::function<void()> done = {};
};

// Whether make() records a document as printed before it is printed: a document whose save then
// failed stays recorded, and the stopping sentence names it.
enum class RecordedBeforePrint : bool { No, Yes };

// Prints (or saves) the documents in order; answers how many were printed or saved.
int printBatch(const QList<BatchDocument> &documents, RecordedBeforePrint recorded = RecordedBeforePrint::No);

// The file names the documents get in one folder: each name with what a file name cannot hold
// replaced, a name that came before numbered " (2)", " (3)" ..., and ".pdf".
QStringList batchFileNames(const QStringList &names);

} // namespace plat

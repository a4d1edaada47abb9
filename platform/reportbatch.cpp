/*
 * Runs a batch of report documents through one of two routes and answers how many came out. With a
 * printer installed, each document is made, printed and marked done before the next is made.
 * Without one, the questions, the folder and the file names for the whole batch are settled first,
 * so a refusal there returns 0 before any make() has run. The saving loop then makes and writes
 * one PDF at a time, and document i keeps file name i throughout.
 */
#include "platform/reportbatch.h"

#include "platform/dberror.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QSet>

namespace plat {

namespace {

const QString kBatchCaption = QStringLiteral("Cetak");

// A few names in full; a long run by its first and last, in the batch's order.
QString batchFileList(const QStringList &files)
{
    // Up to five names are listed; six or more give only "first sampai last".
    if (files.size() <= 5)
        return files.join(QStringLiteral(", "));
    return QStringLiteral("%1 sampai %2").arg(files.first(), files.last());
}

QString batchFolderText(const QString &folder) { return QDir::toNativeSeparators(folder); }

} // namespace

QStringList batchFileNames(const QStringList &names)
{
    static const QString kNotInAName = QStringLiteral("/\\:*?\"<>|");
    QStringList files;
    QSet<QString> taken;
    for (const QString &name : names) {
        QString base;
        for (const QChar c : name)
            base += c.unicode() < 0x20 || kNotInAName.contains(c) ? QChar(u'-') : c;
        // Trimming comes before the checks below, so a name of blanks counts as empty and becomes
        // "dokumen", while ".x" becomes "dokumen.x".
        base = base.trimmed();
        if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
            base.prepend(QStringLiteral("dokumen"));
        QString file = base + QStringLiteral(".pdf");
        // Names are compared in lower case, so two that differ only in case still get separate
        // files: "A", "a", "A" give "A.pdf", "a (2).pdf", "A (3).pdf".
        for (int n = 2; taken.contains(file.toLower()); ++n)
            file = QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
        taken.insert(file.toLower());
        files << file;
    }
    return files;
}

int printBatch(const QList<BatchDocument> &documents, RecordedBeforePrint recorded)
{
    if (documents.isEmpty())
        return 0;
    int printed = 0;
    if (reportPrinter().installed()) {
        for (const BatchDocument &d : documents) {
            const std::shared_ptr<const PreparedReport> doc = d.make();
            // A null document or a print that answers false is left out of the count and its
            // done() is not called; the batch goes on.
            if (!doc || !printReport(*doc, false))
                continue;
            if (d.done)
                d.done();
            ++printed;
        }
        return printed;
    }

    const int count = int(documents.size());
    if (!dialogs().question(kBatchCaption, NoPrinterBatchQuestion(count)))
        return 0;
    const QString folder = dialogs().folderName(QStringLiteral("Pilih Folder Untuk File PDF"), QString());
    if (folder.isEmpty())
        return 0;
    QStringList names;
    for (const BatchDocument &d : documents)
        names << d.name;
    const QStringList files = batchFileNames(names);
    const QDir dir(folder);
    QStringList paths;
    for (const QString &file : files)
        paths << dir.filePath(file);
    if (!confirmReplace(kBatchCaption, paths))
        return 0;

    QStringList saved;
    for (int i = 0; i < count; ++i) {
        const BatchDocument &d = documents.at(i);
        const std::shared_ptr<const PreparedReport> doc = d.make();
        // A skipped document still holds its reserved file name, so the saved count can be lower
        // than the number of documents.
        if (!doc)
            continue;
        try {
            writeReportPdf(*doc, dir.filePath(files.at(i)));
        } catch (const Error &e) {
            // What was saved stays; what follows is not made (not recorded either).
            const QString why = QString::fromUtf8(e.what());
            // Only the part of the error from its first blank line on is kept; the sentence built
            // here replaces what precedes it.
            const qsizetype gap = why.indexOf(QStringLiteral("\n\n"));
            QString text = QStringLiteral("Penyimpanan berhenti: file \"%1\" tidak dapat dibuat di folder \"%2\" (folder "
                                          "tidak dapat ditulisi, disk penuh, atau file sedang dipakai). ")
                               .arg(files.at(i), batchFolderText(folder));
            text += saved.isEmpty() ? QStringLiteral("Tidak ada dokumen yang tersimpan. ")
                                    : QStringLiteral("Tersimpan %1 dari %2 dokumen: %3. ")
                                          .arg(saved.size())
                                          .arg(count)
                                          .arg(batchFileList(saved));
            // The list starts at the failed file itself: a failure at i = 3 of 10 names the fourth
            // to the tenth.
            text += QStringLiteral("Tidak tersimpan: %1.").arg(batchFileList(files.mid(i)));
            if (recorded == RecordedBeforePrint::Yes)
                text += QStringLiteral(" %1 sudah tercatat dicetak walaupun filenya tidak tersimpan.").arg(d.name);
            if (gap >= 0)
                text += why.mid(gap);
            dialogs().error(text);
            return int(saved.size());
        }
        saved << files.at(i);
        // Reached only once the PDF is written, so a failed save never calls done().
        if (d.done)
            d.done();
    }
    dialogs().message(kBatchCaption,
                      QStringLiteral("%1 dokumen tersimpan sebagai PDF di folder \"%2\".").arg(saved.size()).arg(batchFolderText(folder)),
                      MessageIcon::Information);
    return int(saved.size());
}

} // namespace plat

#pragma once
// What the reference-data tests share: a database of their own, the data module pointed at it,
// the scripted dialogs, a known workstation and login, and small ways to drive a browse and
// its modal dialog.

#include "core/session.h"
#include "core/unitDM.h"
#include "core/refbrowse.h"
#include "core/refedit.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

class RefdataFixture {
public:
    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<testsupport::ScriptedDialogs> dialogs;
    QList<QPointer<QWidget>> forms;

    void setUp()
    {
        db = std::make_unique<testsupport::TestDatabase>();
        dm = std::make_unique<TDM>();
        DM = dm.get();
        db->configure(DM);
        dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        ResetSessionState();
        gComputerName = QStringLiteral("WS-TEST-07");
        gUserName = QStringLiteral("tester");
    }

    void tearDown()
    {
        for (const QPointer<QWidget> &f : forms)
            delete f.data();
        forms.clear();
        dialogs.reset();
        dm.reset();
        DM = nullptr;
        db.reset();
    }

    // A browse as the menu creates it (its FormCreate has run).
    template <class Form>
    Form *open()
    {
        auto *form = static_cast<Form *>(CreateRefForm<Form>());
        forms << form;
        return form;
    }

    // The next dialog of this object name is driven by `drive` while it is modal.
    template <class Dialog>
    void onDialog(const QString &objectName, std::function<void(Dialog *)> drive)
    {
        dialogs->modalHandlers[objectName] = [drive](QWidget *w) {
            drive(static_cast<Dialog *>(w));
            return 1;
        };
    }

    QString scalar(const QString &sql) const { return db->scalar(sql); }
    int count(const QString &sql) const { return db->scalar(sql).toInt(); }

    // Entries of one kind the scripted dialogs recorded ("message", "confirm", "modal", "error").
    QStringList recorded(const QString &kind) const
    {
        QStringList out;
        for (const auto &e : dialogs->entries)
            if (e.kind == kind)
                out << e.text;
        return out;
    }
};

// The data rows of a grid as shown: none for the empty list.
inline int dataRows(const plat::StringGrid *grid)
{
    return grid->isEmptyList() ? 0 : grid->rowCount() - grid->fixedRows();
}

inline QStringList columnTexts(const plat::StringGrid *grid, int col)
{
    QStringList out;
    for (int r = grid->fixedRows(); r < grid->fixedRows() + dataRows(grid); ++r)
        out << grid->cell(col, r);
    return out;
}

// The grid row holding this key in column 1; -1 when none does.
inline int rowOfKey(const plat::StringGrid *grid, const QString &key)
{
    for (int r = grid->fixedRows(); r < grid->rowCount(); ++r)
        if (grid->cell(1, r) == key)
            return r;
    return -1;
}

// Makes the row holding `key` current; fails the test when the grid does not show it.
inline bool selectKey(plat::StringGrid *grid, const QString &key)
{
    const int row = rowOfKey(grid, key);
    if (row < 0)
        return false;
    grid->setCurrentCell(1, row);
    return true;
}

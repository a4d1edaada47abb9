#pragma once
// What the session tests share: a database of their own, the data module, the scripted
// dialogs, the workstation double, a program folder with its environment.ini, and the main
// window as the program creates it.

#include "app/UUtama.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "security/unitLogin.h"
#include "tests/security/fakeworkstation.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class SessionFixture {
protected:
    // Everything but the main window; the program folder's active profile is "lokal".
    void openSession()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
        m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        m_ws = std::make_unique<FakeWorkstation>();
        m_dir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(m_dir->path() + QStringLiteral("/library"));
        QFile env(m_dir->path() + QStringLiteral("/library/environment.ini"));
        QVERIFY(env.open(QIODevice::WriteOnly));
        env.write("[setting]\nprofile=lokal\n");
    }

    // A fresh main window (and with it a fresh login) on this test's database.
    void openMainWindow()
    {
        delete frmLogin;
        m_main.reset();
        ResetSessionState();
        m_main = std::make_unique<TfrmUtama>(m_dir->path());
        m_db->configure(DM);
        gDbName = m_db->name();
    }

    void closeSession()
    {
        delete frmLogin;
        m_main.reset();
        m_dir.reset();
        m_ws.reset();
        m_dialogs.reset();
        m_dm.reset();
        DM = nullptr;
        m_db.reset();
    }

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeWorkstation> m_ws;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmUtama> m_main;
};

/*
 * Runs the entry window's code in its read-only mode, under its own name, title and global
 * instance pointer.
 */
#include "grades/unitEntriNilaiKBKBrowse.h"

TfrmEntriNilaiKBKBrowse *frmEntriNilaiKBKBrowse = nullptr;

TfrmEntriNilaiKBKBrowse::TfrmEntriNilaiKBKBrowse(QWidget *parent)
    : TfrmEntriNilaiKBK(Mode::ReadOnly, parent), m_browseInstance(frmEntriNilaiKBKBrowse, this)
{
    setObjectName(QStringLiteral("frmEntriNilaiKBKBrowse"));
    setWindowTitle(QStringLiteral("Browse Nilai KBK"));
}

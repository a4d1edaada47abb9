// A window that finds another. Each line the guard must report says so in a marker comment.

void TfrmFinder::UsesFoundByCast()
{
    auto *opened = qobject_cast<TfrmOpened *>(FindMDIChild(m_main, QStringLiteral("frmOpened")));
    opened->Reload();  // finding: uses Reload of a TfrmOpened found by qobject_cast, not opened
}

void TfrmFinder::UsesFoundChild()
{
    if (TfrmOpened *child = findChild<TfrmOpened *>())
        child->edtNIM->setText(m_nim);  // finding: uses edtNIM of a TfrmOpened found by findChild, not opened
}

void TfrmFinder::UsesAtOnce()
{
    qobject_cast<TfrmOpened *>(parentWidget())->Reload();  // finding: uses Reload of a TfrmOpened found by qobject_cast, not opened
}

void TfrmFinder::UsesEachFound()
{
    for (auto *each : findChildren<TfrmOpened *>())
        each->Reload();  // finding: uses Reload of a TfrmOpened found by findChildren, not opened
}

TfrmOpened *TfrmFinder::HandsOn() const
{
    return static_cast<TfrmOpened *>(parentWidget());  // finding: hands on a TfrmOpened found by static_cast, not opened
}

TfrmOpened *TfrmFinder::HandsOnLater() const
{
    auto *found = findChild<TfrmOpened *>();
    return found;  // finding: hands on a TfrmOpened found by findChild, not opened
}

void TfrmFinder::KeepsFound()
{
    m_opened = dynamic_cast<TfrmOpened *>(window());
    m_opened->Reload();  // finding: uses Reload of a TfrmOpened found by dynamic_cast, not opened
}

// What may be done with another window: test for it, show or raise it when found, open it and
// use what it offers, connect its signals.
void TfrmFinder::Allowed()
{
    if (auto *opened = qobject_cast<TfrmOpened *>(FindMDIChild(m_main, QStringLiteral("frmOpened")))) {
        opened->showNormal();
        opened->raise();
        opened->activateWindow();
        return;
    }
    if (qobject_cast<TfrmOpened *>(parentWidget()))
        return;
    qobject_cast<TfrmOpened *>(FindMDIChild(m_main, QStringLiteral("frmOpened")))->raise();
    auto *dialog = static_cast<TfrmOpened *>(CreateRefForm<TfrmOpened>(EditorOpening{m_id, {}, {}}));
    dialog->Reload();
    auto *made = qobject_cast<TfrmOpened *>(new TfrmOpened(this));
    made->Reload();
    TfrmOpened own(this);
    own.Reload();
    connect(findChild<TfrmOpened *>(), &TfrmOpened::chosen, this, &TfrmFinder::Chosen);
}

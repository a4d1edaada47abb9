#pragma once
#include "transcripts/unitTranskrip.h"

// The editor's variant kept for the transcript block requests: no "Asal Nilai" column, no
// old-curriculum grid and no re-sync from the old curriculum. Nothing opens it yet; its lookup
// picks and its dialogs serve this window itself.
class TfrmBlokirTranskrip : public TfrmTranskrip {
    Q_OBJECT
public:
    explicit TfrmBlokirTranskrip(QWidget *parent = nullptr);
    ~TfrmBlokirTranskrip() override;

protected:
    bool ShowsOrigin() const override { return false; }

private:
    std::unique_ptr<FormInstance<TfrmBlokirTranskrip>> m_blokirInstance;
};

extern TfrmBlokirTranskrip *frmBlokirTranskrip;

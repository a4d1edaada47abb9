/*
 * Builds the block-request variant of the transcript editor, giving the base an empty Variant and
 * FormInstance the pointer frmBlokirTranskrip.
 */
#include "transcripts/unitBlokirTranskrip.h"

TfrmBlokirTranskrip *frmBlokirTranskrip = nullptr;

TfrmBlokirTranskrip::TfrmBlokirTranskrip(QWidget *parent)
    : TfrmTranskrip(Variant{}, parent),
      m_blokirInstance(std::make_unique<FormInstance<TfrmBlokirTranskrip>>(frmBlokirTranskrip, this))
{
    setObjectName(QStringLiteral("frmBlokirTranskrip"));
}

TfrmBlokirTranskrip::~TfrmBlokirTranskrip() = default;

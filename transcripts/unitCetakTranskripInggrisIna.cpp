/*
 * Builds the bilingual window by handing BilingualKind() to the shared base class, which does all
 * the other work.
 */
#include "transcripts/unitCetakTranskripInggrisIna.h"

TfrmCetakTranskripInggrisIna *frmCetakTranskripInggrisIna = nullptr;

TfrmCetakTranskripInggrisIna::TfrmCetakTranskripInggrisIna(QWidget *parent)
    : TEnglishTranscriptWindow(BilingualKind(), parent), m_instance(frmCetakTranskripInggrisIna, this)
{
}

TfrmCetakTranskripInggrisIna::~TfrmCetakTranskripInggrisIna() = default;

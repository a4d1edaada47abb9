/*
 * Declares a window that adds only a constructor, a destructor and an instance holder; loading,
 * snapshot and printing come from the base class.
 */
#pragma once
#include "transcripts/unitCetakTranskripInggris.h"

// "Cetak Transkrip Indonesia- Inggris": the bilingual transcript.
class TfrmCetakTranskripInggrisIna : public TEnglishTranscriptWindow {
    Q_OBJECT
public:
    explicit TfrmCetakTranskripInggrisIna(QWidget *parent = nullptr);
    ~TfrmCetakTranskripInggrisIna() override;

private:
    FormInstance<TfrmCetakTranskripInggrisIna> m_instance;
};

extern TfrmCetakTranskripInggrisIna *frmCetakTranskripInggrisIna;

#pragma once
// Makes the transcript forms known (called once at start-up).
void RegisterTranscriptsForms();

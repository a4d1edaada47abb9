#pragma once
// The error dialog's sentences that know this program's schema and its offices.

// Gives them to the platform's error dialog; the data module does so when it is made.
void InstallServerSentences();

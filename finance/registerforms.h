#pragma once

// Registers the student-finance forms with the menu and the student lookup.
void RegisterFinanceForms();

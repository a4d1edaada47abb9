#pragma once
// Makes the reference-data screens known to the main menu and the staff lookup.
void RegisterRefdataForms();

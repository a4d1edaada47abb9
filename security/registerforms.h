#pragma once
// Makes the forms of this subsystem known to the main menu.
void RegisterSecurityForms();

#pragma once
// The advisor windows, the specialisation change and the ticked-student bulk edits.
void RegisterAdvisorForms();

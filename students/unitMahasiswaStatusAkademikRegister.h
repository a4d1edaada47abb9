#pragma once
// The academic-status, graduation, drop-out and leave-posting forms and their student-lookup
// targets (caller codes 17, 18, 19).
void RegisterAcademicStatusForms();

#pragma once
// The academic-status, graduation, drop-out and leave-posting forms.
void RegisterAcademicStatusForms();

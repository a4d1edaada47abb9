#pragma once
// Makes the curriculum forms and lookup targets known to the menu and the lookups.
void RegisterCurriculumForms();

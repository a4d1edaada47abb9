#pragma once
// Makes the student-record forms and lookup targets known to the menu and the lookups.
void RegisterStudentsForms();

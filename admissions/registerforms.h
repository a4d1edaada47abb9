#pragma once
// Makes the admission forms and their lookup targets known (called once at start-up).
void RegisterAdmissionsForms();

#pragma once
// Problem reports, identity cards and the student registry reports.
void RegisterStudentReportForms();

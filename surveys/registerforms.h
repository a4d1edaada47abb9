#pragma once
// Makes the tracer-study forms known (called once at start-up).
void RegisterSurveysForms();

#pragma once
// Makes the class-schedule and room forms known to the menu.
void RegisterScheduleForms();

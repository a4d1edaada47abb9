#pragma once

// Makes the grade forms known to the menu.
void RegisterGradesForms();

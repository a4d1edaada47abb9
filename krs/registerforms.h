#pragma once

// Makes the course-registration forms known to the menu.
void RegisterKrsForms();

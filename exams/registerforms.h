/*
 * Declares the one call that registers the exam windows by name.
 */
#pragma once

void RegisterExamsForms();

#pragma once

class Form;

// Puts `form` at the head of the open forms, so that searches over them find its
// components first (a copy of a report while it previews or prints).
void listFormFirst(Form *form);

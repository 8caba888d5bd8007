#pragma once

// Every class a report file may name, registered with the class registry, and the
// designer's function library loaded: what any program reading reports needs before its
// first report. The program, the command-line tool and the tests of every layer from
// here up call this one function. Calling it again does no harm.
void registerProgramClasses();

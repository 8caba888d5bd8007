#pragma once

// What the designer needs before its first window: the classes of every layer that a
// report file may name registered with the class registry, the function libraries loaded.
// Calling it again does no harm.
void SetUpDesignerClasses();

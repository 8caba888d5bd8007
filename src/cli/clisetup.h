#pragma once

// What every command needs before it runs: the stream classes of every layer registered,
// the function libraries loaded. Each layer adds its registration call here.
void SetUpCliRun();

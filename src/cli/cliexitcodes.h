#pragma once

// The exit codes of every quillon-cli command, one table so that scripts can rely on them:
// - Clean: the command did what it was asked; warnings (on standard error) may have come.
// - Errors: it failed, or what it produced has errors (each on standard error).
// - Usage: the command line was wrong (the usage line is on standard error).
// - TimeLimit: a run went past its time limit, as timeout(1) exits.
// - 128 + n: stopped by signal n (SIGINT, SIGTERM), as shells report it.
namespace CliExit {
constexpr int Clean = 0;
constexpr int Errors = 1;
constexpr int Usage = 2;
constexpr int TimeLimit = 124;
constexpr int bySignal(int signal) { return 128 + signal; }
} // namespace CliExit

#pragma once

// Fills the bank registry with every bank module of the library. Called once at start by
// each program that reaches the banks (static registration would not survive linking).
void RegisterBoletoBanks();

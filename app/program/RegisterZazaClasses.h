#pragma once

// The program's class registries, filled once at start on the main thread: the boleto bank
// modules (found by class name) and the child windows its parts bring.
void RegisterZazaClasses();

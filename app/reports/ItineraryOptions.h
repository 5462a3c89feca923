#pragma once

class TClsDBDataModule;

// The itinerary dialog's two boxes, kept per user (by ID) and module 10: "Imprimir endereço
// do cliente" (ITINERARIO_END) and "Imprimir campo para recolhimento de assinatura"
// (INTINERARIO_ASSINA, spelled so where it is stored). A value never stored reads unchecked.
struct ItineraryOptions
{
    bool address = false;
    bool signature = false;
};

ItineraryOptions LoadItineraryOptions(TClsDBDataModule &module);
void SaveItineraryOptions(TClsDBDataModule &module, const ItineraryOptions &options);
